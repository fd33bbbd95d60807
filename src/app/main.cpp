// kelvandir: the desktop program. Prepares the data folder, creates the session and the main
// window, then runs the event loop; with --script it runs an automation script through the
// real windows instead of waiting for a person; with --importer-sorts it replaces the spells
// from the text files of a folder and ends, showing no window.
//
//   kelvandir [--dossier DIR] [--script FICHIER] [--capture DIR]
//   kelvandir [--dossier DIR] --importer-sorts DIR
//   kelvandir [--dossier DIR] --fiche AU_ID [--sortie F.pdf] [--listes] [--modele complet|jeu]
#include <QApplication>
#include <QMessageBox>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/dossier.h"
#include "app/fenetres.h"
#include "app/fond.h"
#include "app/impression.h"
#include "app/messages_qt.h"
#include "armsmagic/import_sorts.h"
#include "core/conversions.h"
#include "core/hasard.h"
#include "core/session.h"
#include "printing/fiche.h"
#include "ui/formulaires.h"
#include "ui/qt/automate.h"
#include "ui/qt/capture.h"
#include "ui/qt/liaison_qt.h"
#include "ui/qt/services_qt.h"

namespace ui = kelvandir::ui;

namespace {

struct Arguments {
    std::string dossier;
    std::string script;
    std::string capture;
    std::string importerSorts;
    std::string fiche;
    std::string sortie;
    bool listes = false;
    std::string modele = "complet";
    std::string erreur;
};

Arguments lireArguments(const QStringList& args) {
    Arguments a;
    for (int i = 1; i < args.size(); ++i) {
        const QString& x = args[i];
        auto valeur = [&](std::string& cible) {
            if (i + 1 >= args.size()) {
                a.erreur = "l'option " + x.toStdString() + " attend une valeur";
                return;
            }
            cible = args[++i].toStdString();
        };
        if (x == "--dossier")
            valeur(a.dossier);
        else if (x == "--script")
            valeur(a.script);
        else if (x == "--capture")
            valeur(a.capture);
        else if (x == "--importer-sorts")
            valeur(a.importerSorts);
        else if (x == "--fiche")
            valeur(a.fiche);
        else if (x == "--sortie")
            valeur(a.sortie);
        else if (x == "--listes")
            a.listes = true;
        else if (x == "--modele")
            valeur(a.modele);
        else
            a.erreur = "option inconnue : " + x.toStdString();
    }
    return a;
}

// The spell import of the command line: 0 when the spells were replaced, 1 otherwise.
int importerSortsEnLigne(Session& session, const std::string& dossier) {
    const std::string probleme = PreparerDossier(
        session.chemins.dossier,
        EmplacementsBaseLivree(QCoreApplication::applicationDirPath().toStdString()));
    if (!probleme.empty()) {
        std::cerr << probleme << "\n";
        return 1;
    }
    const ResultatImportSorts r = ImporterFichiersSorts(session, dossier);
    (r.reussi ? std::cout : std::cerr) << r.message << "\n";
    return r.reussi ? 0 : 1;
}

bool demandeImportSorts(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--importer-sorts") return true;
    return false;
}

bool demandeFiche(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--fiche") return true;
    return false;
}

// The sheet of the command line: 0 when written, 1 otherwise, 2 for an id that is no number.
int ficheEnLigne(Session& session, const Arguments& a) {
    const std::optional<double> id = LireNombre(a.fiche);
    if (!id || *id != static_cast<int32_t>(*id)) {
        std::cerr << "kelvandir : --fiche attend le numéro (au_id) d'un personnage\n";
        return 2;
    }
    const std::optional<ModeleFiche> modele = ModeleDuNom(a.modele);
    if (!modele) {
        std::cerr << "kelvandir : --modele attend complet ou jeu\n";
        return 2;
    }
    const std::vector<std::string> livrees =
        EmplacementsBaseLivree(QCoreApplication::applicationDirPath().toStdString());
    const std::string probleme = PreparerDossier(session.chemins.dossier, livrees);
    if (!probleme.empty()) {
        std::cerr << probleme << "\n";
        return 1;
    }
    PreparerModeles(session.chemins.dossier, DossiersModelesLivres(livrees));
    return FicheEnLigne(session, static_cast<int32_t>(*id), a.sortie, a.listes, *modele,
                        std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    FiltrerMessagesQt();
    // The import needs no display: it must run on a machine without one.
    std::unique_ptr<QCoreApplication> application;
    if (demandeImportSorts(argc, argv)) {
        application = std::make_unique<QCoreApplication>(argc, argv);
    } else if (demandeFiche(argc, argv)) {
        // The sheet needs fonts but no window: it must run on a machine without a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName("Kelvandir");
    const Arguments args = lireArguments(QCoreApplication::arguments());
    if (!args.erreur.empty()) {
        std::cerr
            << "kelvandir : " << args.erreur
            << "\nusage : kelvandir [--dossier DIR] [--script FICHIER] [--capture DIR]\n"
               "        kelvandir [--dossier DIR] --importer-sorts DIR\n"
               "        kelvandir [--dossier DIR] --fiche AU_ID [--sortie F.pdf] [--listes]\n"
               "                  [--modele complet|jeu]\n";
        return 2;
    }
    const bool automatique = !args.script.empty() || !args.capture.empty();

    Session session;
    session.chemins = Chemins::depuis(DossierDonnees(args.dossier));
    if (!args.importerSorts.empty()) return importerSortsEnLigne(session, args.importerSorts);
    if (!args.fiche.empty()) return ficheEnLigne(session, args);
    auto source = SourceScriptee::surHorloge();
    SourceScriptee* des = source.get();
    session.hasard.changerSource(std::move(source));

    ui::Formulaires formulaires;
    ui::qt::LiaisonQt liaison(&formulaires);
    ui::qt::ServicesQt services(&liaison);

    // The database must open before any window needs it: say plainly what is wrong otherwise.
    const std::vector<std::string> livrees =
        EmplacementsBaseLivree(QApplication::applicationDirPath().toStdString());
    std::string probleme = PreparerDossier(session.chemins.dossier, livrees);
    if (probleme.empty()) {
        // A template still missing is named by the print itself.
        PreparerModeles(session.chemins.dossier, DossiersModelesLivres(livrees));
        if (session.OuvrirBase()) {
            session.base.fermer();
        } else {
            probleme = "La base de données « " + session.chemins.CheminBase +
                       " » ne peut pas être ouverte (" + session.base.derniereErreur() +
                       ").\nSi elle est endommagée, remplacez-la par une copie de sauvegarde, "
                       "ou supprimez-la pour repartir de la base livrée.";
        }
    }
    if (!probleme.empty()) {
        if (automatique)
            std::cerr << probleme << "\n";
        else
            services.afficher(probleme, "Kelvandir", ui::Boutons::OK, ui::Icone::Erreur);
        return 1;
    }

    Fenetres fenetres(session);
    fenetres.automatique = automatique;
    for (ui::Fenetre* f : fenetres.toutes()) formulaires.enregistrer(*f);
    FrmDebut& frm_debut = fenetres.frm_debut;
    FrmQuit& frm_quit = fenetres.frm_quit;
    const std::string fond = session.chemins.dossier + "/fond.png";
    if (std::filesystem::exists(fond) ||
        DessinerFond(fond, frm_debut.Pic_Fond.Width(), frm_debut.Pic_Fond.Height()))
        frm_debut.Pic_Fond.Picture(fond);
    const std::string quitter = session.chemins.dossier + "/quitter.png";
    const std::string rester = session.chemins.dossier + "/continuer.png";
    if ((std::filesystem::exists(quitter) && std::filesystem::exists(rester)) ||
        DessinerIconesQuitter(quitter, rester)) {
        frm_quit.cmd_q.Picture(quitter);
        frm_quit.cmd_und.Picture(rester);
    }
    frm_debut.Load();
    frm_debut.Show();

    if (!automatique) return QApplication::exec();

    int code = 0;
    if (!args.script.empty()) {
        ui::qt::Automate automate(formulaires, liaison, services, std::cout);
        automate.surDes = [des](const std::vector<int>& faces, const std::string& origine) {
            for (int f : faces) des->ajouterFace(f, origine);
        };
        automate.erreurDes = [des] { return des->erreur(); };
        code = automate.executerFichier(args.script);
    }
    if (!args.capture.empty() && !services.termine())
        ui::qt::capturerFenetresAffichees(liaison, formulaires, args.capture);
    return code;
}
