// CLI11 in French: a formatter for the help, validators with French messages, and the
// translation of the parse errors CLI11 throws (their English texts, Error.hpp, read back).
#include "app/ligne_commande_fr.h"

#include <charconv>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace {

class FormateurFrancais : public CLI::Formatter {
public:
    // Registers each English word with label(); get_label() then returns the French text for that
    // key, and a word with no entry here is shown as CLI11 writes it.
    FormateurFrancais() {
        for (auto [anglais, francais] : {std::pair{"Usage", "Utilisation"},
                                         {"SUBCOMMAND", "COMMANDE"},
                                         {"SUBCOMMANDS", "COMMANDES"},
                                         {"Positionals", "Arguments"},
                                         {"POSITIONALS", "ARGUMENTS"},
                                         {"TEXT", "TEXTE"},
                                         {"INT", "ENTIER"},
                                         {"UINT", "ENTIER"},
                                         {"FLOAT", "NOMBRE"},
                                         {"BOOLEAN", "BOOLÉEN"},
                                         {"REQUIRED", "obligatoire"},
                                         {"Needs", "requiert"},
                                         {"Excludes", "exclut"},
                                         {"Env", "variable"}})
            label(anglais, francais);
    }

    // CLI11 adds English notes about required options to the description: none here.
    std::string make_description(const CLI::App* app) const override {
        const std::string& d = app->get_description();
        // An empty description gives an empty string, so no blank line is added. Otherwise the
        // text ends with exactly one newline, and CLI11's notes on required options are dropped.
        return d.empty() ? std::string() : d + "\n";
    }

    std::string make_option_opts(const CLI::Option* opt) const override {
        std::ostringstream out;
        // An option that has its own option text shows only that text. Type, default, "requiert"
        // and "exclut" are then all skipped.
        if (!opt->get_option_text().empty()) return " " + opt->get_option_text();
        // A type size of 0 marks a flag. A flag gets no type, default or "obligatoire", but its
        // linked options below are still listed.
        if (opt->get_type_size() != 0) {
            // The type, then what the validators say of it ("ENTIER (0 à 255)").
            std::istringstream parties(opt->get_type_name());
            // The type name holds colon-separated parts, the type first and then the validators'
            // descriptions. For example, "INT:(0 à 255)" becomes " ENTIER (0 à 255)". Empty parts
            // are skipped.
            for (std::string partie; std::getline(parties, partie, ':');)
                if (!partie.empty()) out << " " << get_label(partie);
            if (!opt->get_default_str().empty()) out << "=" << opt->get_default_str();
            // expected_max_vector_size marks an option that takes any number of values, shown as "
            // ...".
            if (opt->get_expected_max() == CLI::detail::expected_max_vector_size) out << " ...";
            if (opt->get_required()) out << " " << get_label("REQUIRED");
        }
        // Lists the linked options in parentheses, for example " (requiert : --a --b)". An empty
        // set prints nothing.
        auto noms = [&](const char* etiquette, const std::set<CLI::Option*>& options) {
            if (options.empty()) return;
            out << " (" << get_label(etiquette) << " :";
            for (const CLI::Option* o : options) out << " " << o->get_name();
            out << ")";
        };
        noms("Needs", opt->get_needs());
        noms("Excludes", opt->get_excludes());
        return out.str();
    }

    // French typography: a space before the colon of the headings ("Options :").
    std::string make_help(const CLI::App* app, std::string nom,
                          CLI::AppFormatMode mode) const override {
        // Rewrites the whole help produced by CLI11, line by line.
        std::istringstream lignes(CLI::Formatter::make_help(app, std::move(nom), mode));
        std::string aide;
        for (std::string ligne; std::getline(lignes, ligne);) {
            // A heading is a line that is neither empty nor indented and whose first colon comes
            // before any space, as in "Options:" → "Options :". Description lines, which have a
            // space before their colon, are left alone.
            const size_t deuxPoints = ligne.find(':');
            if (!ligne.empty() && ligne[0] != ' ' && deuxPoints != std::string::npos &&
                ligne.find(' ') > deuxPoints)
                ligne.insert(deuxPoints, " ");
            // getline drops the newlines, so each line, the last included, gets one back.
            aide += ligne + "\n";
        }
        return aide;
    }
};

// Any argument starting with '-' counts as an option, so a negative number such as "-5" does too.
bool estOption(const std::string& argument) { return !argument.empty() && argument[0] == '-'; }

std::string guillemets(const std::string& texte) { return "« " + texte + " »"; }

// The plural is chosen from the text alone, with "0" and "1" singular as in French. For example,
// pluriel("2", "valeur") gives "2 valeurs".
std::string pluriel(const std::string& nombre, const std::string& mot) {
    return nombre + " " + mot + (nombre == "0" || nombre == "1" ? "" : "s");
}

// What is left of the command line, the subcommands' own leftovers included.
std::string listeRestes(const CLI::App& app) {
    std::string liste;
    // remaining(true) includes the subcommands' leftovers. Each one is quoted and they are joined
    // with single spaces.
    for (const std::string& a : app.remaining(true))
        liste += (liste.empty() ? "" : " ") + guillemets(a);
    return liste;
}

std::string inattendus(const CLI::App& app) {
    const std::vector<std::string> restes = app.remaining(true);
    // A single leftover is called an option or an argument according to its leading dash. Two or
    // more are listed together.
    if (restes.size() == 1)
        return (estOption(restes[0]) ? "option inconnue : " : "argument inattendu : ") +
               guillemets(restes[0]);
    return "arguments inattendus : " + listeRestes(app);
}

std::string sousCommandeManquante(const CLI::App& app) {
    // The first leftover that is not an option is taken as the unknown subcommand's name.
    for (const std::string& a : app.remaining(true))
        if (!estOption(a)) return "sous-commande inconnue : " + guillemets(a);
    // Only options are left over, so they are reported like an ExtrasError.
    if (!app.remaining(true).empty()) return inattendus(app);
    std::string noms;
    // With nothing left over, every subcommand is named, since the filter accepts all of them,
    // separated by commas.
    for (const CLI::App* sous : app.get_subcommands([](const CLI::App*) { return true; }))
        noms += (noms.empty() ? "" : ", ") + sous->get_name();
    return "une sous-commande est attendue : " + noms;
}

// One translation: the English message of CLI11 as a pattern, and how to say it in French from
// its groups.
struct Traduction {
    // Used with regex_match, so the pattern must cover the whole English message.
    std::regex anglais;
    std::string (*francais)(const std::smatch& m);
};

const std::vector<Traduction>& traductions() {
    // Built once, on first use. MessageErreur tries the patterns in this order and the first whole
    // match wins.
    static const std::vector<Traduction> t = {
        {std::regex(R"((\S+) is required)"),
         [](const std::smatch& m) {
             return (estOption(m[1]) ? "option obligatoire manquante : "
                                     : "argument obligatoire manquant : ") +
                    m[1].str();
         }},
        {std::regex(R"(Could not convert: (\S+) = (.*))"),
         [](const std::smatch& m) {
             return m[1].str() + " : valeur invalide " + guillemets(m[2]);
         }},
        {std::regex(R"(The value (.*) is not an allowed value for (\S+))"),
         [](const std::smatch& m) {
             return m[2].str() + " : valeur invalide " + guillemets(m[1]);
         }},
        {std::regex(R"((\S+): too many inputs for a flag)"),
         [](const std::smatch& m) { return m[1].str() + " ne prend pas de valeur"; }},
        {std::regex(R"((\S+) was given a disallowed flag override)"),
         [](const std::smatch& m) { return m[1].str() + " ne prend pas de valeur"; }},
        {std::regex(R"((\S+): Should be true/false or a number)"),
         [](const std::smatch& m) { return m[1].str() + " : vrai, faux ou un nombre attendu"; }},
        {std::regex(R"((\S+): (\d+) required .* missing)"),
         [](const std::smatch& m) {
             // For example, "--x: 1 required INT missing" gives "--x attend une valeur", and a
             // count of 3 gives "--x attend 3 valeurs".
             return m[1].str() + " attend " +
                    (m[2] == "1" ? "une valeur" : m[2].str() + " valeurs");
         }},
        {std::regex(R"(Expected (exactly|at least) (\d+) arguments to (\S+), got (\d+))"),
         [](const std::smatch& m) {
             // For example, "Expected at least 2 arguments to --p, got 1" gives "--p attend au
             // moins 2 valeurs, 1 reçue".
             return m[3].str() + " attend " + (m[1] == "exactly" ? "" : "au moins ") +
                    pluriel(m[2], "valeur") + ", " + pluriel(m[4], "reçue");
         }},
        {std::regex(R"((\S+): At least (\d+) required but received (\d+))"),
         [](const std::smatch& m) {
             return m[1].str() + " attend au moins " + pluriel(m[2], "valeur") + ", " +
                    pluriel(m[3], "reçue");
         }},
        {std::regex(R"((\S+): At Most (\d+) required but received (\d+))"),
         [](const std::smatch& m) {
             // For example, "--n: At Most 1 required but received 3" gives "--n donnée 3 fois :
             // une seule valeur permise". A limit of 2 gives "au plus 2 valeurs permises".
             return m[1].str() + " donnée " + m[3].str() + " fois : " +
                    (m[2] == "1" ? "une seule valeur" : "au plus " + m[2].str() + " valeurs") +
                    " permise" + (m[2] == "1" ? "" : "s");
         }},
        {std::regex(R"((\S+) excludes (\S+))"),
         [](const std::smatch& m) {
             return m[1].str() + " et " + m[2].str() + " s'excluent : une seule des deux";
         }},
        {std::regex(R"((\S+) requires (\S+))"),
         [](const std::smatch& m) { return m[1].str() + " demande aussi " + m[2].str(); }},
    };
    return t;
}

// A decimal integer of type T from `min` to `max`, rewritten in plain decimal. The help shows
// the bounds when they mean something to the user (not the limits of the type).
template <typename T>
CLI::Validator entier(T min, T max, const std::string& attendu) {
    // Built once per validator. The same text serves as the range error and as the help
    // description.
    const std::string bornes = "(" + std::to_string(min) + " à " + std::to_string(max) + ")";
    // Bounds up to a maximum of this size are shown in the help. A larger maximum, such as
    // UINT64_MAX, gives an empty description.
    constexpr T bornesParlantes = 1000000;
    return CLI::Validator(
        [=](std::string& texte) -> std::string {
            // Only an optional sign followed by digits passes: no spaces, decimal point or
            // hexadecimal.
            static const std::regex nombre(R"([+-]?[0-9]+)");
            if (!std::regex_match(texte, nombre))
                return attendu + " : " + guillemets(texte) + " n'est pas un nombre";
            // from_chars does not accept a leading '+', so it is skipped. A '-' is kept, and for
            // an unsigned T from_chars fails on it, so "-3" is reported out of range.
            const size_t debut = texte[0] == '+' ? 1 : 0;
            T valeur{};
            const auto [fin, erreur] =
                std::from_chars(texte.data() + debut, texte.data() + texte.size(), valeur);
            // An overflow of T also ends up here. For example, "999" with bounds 0 to 255 gives
            // "valeur 999 hors limites (0 à 255)".
            if (erreur != std::errc() || fin != texte.data() + texte.size() || valeur < min ||
                valeur > max)
                return "valeur " + texte + " hors limites " + bornes;
            // The value is rewritten in place, so "+007" reaches the option as "7".
            texte = std::to_string(valeur);
            return {};
        },
        max <= bornesParlantes ? bornes : "");
}

}  // namespace

void FranciserAide(CLI::App& app) {
    // Replaces the formatter and the help flag of `app`. Subcommands added afterwards inherit
    // both.
    app.formatter(std::make_shared<FormateurFrancais>());
    app.set_help_flag("-h,--help", "affiche cette aide");
}

CLI::Validator EntierEntre(int64_t min, int64_t max, const std::string& attendu) {
    return entier<int64_t>(min, max, attendu);
}

CLI::Validator EntierNaturel(const std::string& attendu) {
    // UINT64_MAX exceeds bornesParlantes, so the help shows no bounds for this validator.
    return entier<uint64_t>(0, UINT64_MAX, attendu);
}

std::string MessageErreur(const CLI::ParseError& e, const CLI::App& app) {
    const std::string anglais = e.what();
    // Only the "subcommand required" RequiredError is handled here. Other RequiredErrors fall
    // through to the "is required" translation.
    if (dynamic_cast<const CLI::RequiredError*>(&e) && anglais == "A subcommand is required")
        return sousCommandeManquante(app);
    // Unexpected arguments are described from the app's leftovers, not from the English text.
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) return inattendus(app);
    std::smatch m;
    // The validators of this file speak French already: the option's name goes before.
    static const std::regex validation(R"((\S+): (.*))");
    if (dynamic_cast<const CLI::ValidationError*>(&e) && std::regex_match(anglais, m, validation))
        return estOption(m[1]) ? m[1].str() + " : " + m[2].str() : m[2].str();
    for (const Traduction& t : traductions())
        if (std::regex_match(anglais, m, t.anglais)) return t.francais(m);
    // Reached when no pattern matches the whole message.
    return "usage incorrect";
}

std::string CommandeAide(const CLI::App& app) {
    std::string commande = NomOutil;
    // Goes down through the first parsed subcommand at each level, for example "kelvandir-outil
    // pnj" + " --help".
    for (const CLI::App* sous = &app; !sous->get_subcommands().empty();) {
        sous = sous->get_subcommands().front();
        commande += " " + sous->get_name();
    }
    return commande + " --help";
}
