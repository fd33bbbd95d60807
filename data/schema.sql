-- Kelvandir database schema.
-- Text columns use the FR collation (registered by the program at open): letter case is
-- ignored, accents are kept distinct. Booleans are stored as -1 (true) and 0 (false).
-- Column order matters: several tables are read by position.

-- Characters and what belongs to them ----------------------------------------------------

CREATE TABLE persos (
    au_id INTEGER PRIMARY KEY AUTOINCREMENT,
    nom TEXT COLLATE FR,
    prenom TEXT COLLATE FR,
    [Age apparent] INTEGER,
    [Age réel] INTEGER,
    race TEXT COLLATE FR,
    cheveux TEXT COLLATE FR,
    yeux TEXT COLLATE FR,
    profession TEXT COLLATE FR,
    sexe INTEGER,
    notes TEXT COLLATE FR,
    cont INTEGER, conp INTEGER,
    agit INTEGER, agip INTEGER,
    autt INTEGER, autp INTEGER,
    memt INTEGER, memp INTEGER,
    rait INTEGER, raip INTEGER,
    rapt INTEGER, rapp INTEGER,
    fort INTEGER, forp INTEGER,
    empp INTEGER, empt INTEGER,
    intt INTEGER, intp INTEGER,
    prep INTEGER, pret INTEGER,
    app INTEGER,
    taille REAL,
    poids REAL,
    royaume TEXT COLLATE FR,
    niveau INTEGER,
    nblan INTEGER,
    modpdc INTEGER,
    devpri INTEGER,
    devsec INTEGER,
    [or] INTEGER,
    pdc INTEGER,
    pdcm INTEGER,
    pp INTEGER,
    bd INTEGER,
    speco INTEGER, spead INTEGER, spera INTEGER, speme INTEGER, speag INTEGER,
    spefo INTEGER, sperp INTEGER, spepr INTEGER, speem INTEGER, speit INTEGER,
    langues TEXT COLLATE FR,
    armures TEXT COLLATE FR,
    sorts TEXT COLLATE FR,
    portions TEXT COLLATE FR,
    [sort actuel] TEXT COLLATE FR,
    dirsorts TEXT COLLATE FR,
    instr1 TEXT COLLATE FR,
    instr2 TEXT COLLATE FR,
    instr3 TEXT COLLATE FR,
    instruments TEXT COLLATE FR,
    dminstr TEXT COLLATE FR,
    repertoire TEXT COLLATE FR
);

CREATE TABLE carac (
    aut INTEGER,
    lib TEXT COLLATE FR,
    cou TEXT COLLATE FR,
    DM INTEGER,
    dev INTEGER,
    nor INTEGER,
    car INTEGER,
    niv INTEGER,
    obj INTEGER,
    div INTEGER,
    tot INTEGER,
    typ TEXT COLLATE FR,
    typ2 TEXT COLLATE FR,
    car1 INTEGER,
    car2 INTEGER,
    car3 INTEGER
);
CREATE INDEX carac_aut ON carac (aut, lib);

-- Template of a new character's carac rows: same layout; position 0 keeps the template order.
CREATE TABLE caracb (
    aut INTEGER,
    lib TEXT COLLATE FR,
    cou TEXT COLLATE FR,
    DM INTEGER,
    dev INTEGER,
    nor INTEGER,
    car INTEGER,
    niv INTEGER,
    obj INTEGER,
    div INTEGER,
    tot INTEGER,
    typ TEXT COLLATE FR,
    typ2 TEXT COLLATE FR,
    car1 INTEGER,
    car2 INTEGER,
    car3 INTEGER
);

CREATE TABLE equip_perso (
    produit TEXT COLLATE FR,
    appartenance INTEGER,
    [quantité] INTEGER,
    [spécial] TEXT COLLATE FR,
    capa REAL,
    poids REAL,
    bonus INTEGER
);
CREATE INDEX equip_perso_appartenance ON equip_perso (appartenance);

CREATE TABLE objmag (
    appart INTEGER,
    lib TEXT COLLATE FR
);

-- Rules tables of the character ----------------------------------------------------------

CREATE TABLE races (
    race TEXT COLLATE FR,
    co INTEGER,
    ad INTEGER,
    ag INTEGER,
    me INTEGER,
    ra INTEGER,
    fo INTEGER,
    rp INTEGER,
    pr INTEGER,
    it INTEGER,
    em INTEGER,
    [multiplicateur taille] REAL,
    [multiplicateur poids] REAL,
    [LANGUE 1] TEXT COLLATE FR,
    MODAGE REAL,
    pthisto INTEGER,
    maxpdc INTEGER,
    dedevie INTEGER,
    typ INTEGER
);

-- One more TEXT column per skill name (the profession's cost of that skill) follows the
-- fixed columns; the database builder adds them from the data file's header.
CREATE TABLE types (
    [type de personnage] TEXT COLLATE FR,
    description TEXT COLLATE FR,
    car1 INTEGER,
    car2 INTEGER,
    arme1 TEXT COLLATE FR,
    arme2 TEXT COLLATE FR,
    arme3 TEXT COLLATE FR,
    arme4 TEXT COLLATE FR,
    arme5 TEXT COLLATE FR,
    arme6 TEXT COLLATE FR,
    typparam TEXT COLLATE FR,
    royaume TEXT COLLATE FR,
    [CLASSE DE MAGICIEN] TEXT COLLATE FR,
    [acquisition de sort] TEXT COLLATE FR,
    Linguistique TEXT COLLATE FR,
    [Direction de sort] TEXT COLLATE FR,
    instr1 TEXT COLLATE FR,
    instr2 TEXT COLLATE FR,
    instr3 TEXT COLLATE FR,
    [Langages de depart] INTEGER
);

-- One more INTEGER column per skill category code follows; the builder adds them.
CREATE TABLE [bonus niv] (
    type TEXT COLLATE FR,
    DCP INTEGER
);

CREATE TABLE compet (
    code TEXT COLLATE FR,
    correspondance TEXT COLLATE FR
);

CREATE TABLE [table des potentiels] (
    num INTEGER PRIMARY KEY,
    b0 INTEGER, b1 INTEGER, b2 INTEGER, b3 INTEGER, b4 INTEGER,
    b5 INTEGER, b6 INTEGER, b7 INTEGER, b8 INTEGER, b9 INTEGER
);

CREATE TABLE [aug car] (
    jet INTEGER,
    e1 INTEGER, e2 INTEGER, e3 INTEGER, e4 INTEGER, e5 INTEGER,
    e6 INTEGER, e7 INTEGER, e8 INTEGER, e9 INTEGER
);

CREATE TABLE TAILLE (
    hauteur INTEGER,
    poids INTEGER
);

CREATE TABLE prenoms (
    nom TEXT COLLATE FR,
    sexe TEXT COLLATE FR
);

CREATE TABLE noms (
    syllabe TEXT COLLATE FR
);

CREATE TABLE yeux (
    yeux TEXT COLLATE FR
);

CREATE TABLE cheveux (
    cheveux TEXT COLLATE FR
);

-- Rules tables of arms, magic and goods --------------------------------------------------

CREATE TABLE Armes (
    arme TEXT COLLATE FR,
    cat INTEGER
);

CREATE TABLE Armures (
    arme TEXT COLLATE FR,
    cat INTEGER,
    [Malus Min] INTEGER,
    [Malus Max] INTEGER,
    croix INTEGER
);

CREATE TABLE listes (
    intit TEXT COLLATE FR,
    roy TEXT COLLATE FR,
    sorte TEXT COLLATE FR,
    prof TEXT COLLATE FR
);

CREATE TABLE sorts (
    liste TEXT COLLATE FR,
    Niv INTEGER,
    Lib TEXT COLLATE FR,
    Description TEXT COLLATE FR
);
CREATE INDEX sorts_liste ON sorts (liste, Niv);

CREATE TABLE instruments (
    nom TEXT COLLATE FR,
    type TEXT COLLATE FR
);

CREATE TABLE [cat equip] (
    NOM TEXT COLLATE FR
);

CREATE TABLE equipement (
    produit TEXT COLLATE FR,
    [catégorie] TEXT COLLATE FR,
    [coût rural] TEXT COLLATE FR,
    [coût ville] TEXT COLLATE FR,
    [coût cité] TEXT COLLATE FR,
    poids REAL,
    capa REAL,
    taille TEXT COLLATE FR
);

-- Tables of the tools ----------------------------------------------------------------------

CREATE TABLE options (
    option TEXT COLLATE FR,
    valeur INTEGER
);

CREATE TABLE maxde (
    Max INTEGER,
    Min INTEGER
);

CREATE TABLE paye (
    [employé] INTEGER,
    employeur INTEGER,
    montant INTEGER
);

CREATE TABLE monstres (
    aut INTEGER PRIMARY KEY,
    Lib TEXT COLLATE FR,
    arme1 TEXT COLLATE FR, arme2 TEXT COLLATE FR, arme3 TEXT COLLATE FR, arme4 TEXT COLLATE FR,
    BO1 INTEGER, BO2 INTEGER, BO3 INTEGER, BO4 INTEGER,
    armure INTEGER,
    [bd simple] INTEGER,
    defadre INTEGER,
    bouclier INTEGER,
    pdc INTEGER,
    initiative INTEGER,
    muldegats INTEGER,
    classecreat INTEGER
);

CREATE TABLE attaques (
    arme TEXT COLLATE FR,
    demin INTEGER,
    demax INTEGER,
    TA1 TEXT COLLATE FR, TA2 TEXT COLLATE FR, TA3 TEXT COLLATE FR, TA4 TEXT COLLATE FR,
    TA5 TEXT COLLATE FR, TA6 TEXT COLLATE FR, TA7 TEXT COLLATE FR, TA8 TEXT COLLATE FR,
    TA9 TEXT COLLATE FR, TA10 TEXT COLLATE FR, TA11 TEXT COLLATE FR, TA12 TEXT COLLATE FR,
    TA13 TEXT COLLATE FR, TA14 TEXT COLLATE FR, TA15 TEXT COLLATE FR, TA16 TEXT COLLATE FR,
    TA17 TEXT COLLATE FR, TA18 TEXT COLLATE FR, TA19 TEXT COLLATE FR, TA20 TEXT COLLATE FR
);
CREATE INDEX attaques_arme ON attaques (arme, demin);

CREATE TABLE cc (
    [table] TEXT COLLATE FR,
    type TEXT COLLATE FR,
    jetmin INTEGER,
    jetmax INTEGER,
    Lib TEXT COLLATE FR,
    pdc INTEGER,
    etourdi INTEGER,
    [pas de parade] INTEGER,
    [doit parer] INTEGER,
    [pdc/rd] INTEGER,
    init INTEGER,
    malus INTEGER,
    mort INTEGER,
    hs INTEGER
);
CREATE INDEX cc_table ON cc ([table], type, jetmin);

-- Print tables -----------------------------------------------------------------------------

CREATE TABLE PRINT (
    au INTEGER,
    nom TEXT COLLATE FR,
    [prénom] TEXT COLLATE FR,
    niveau INTEGER,
    bd INTEGER,
    taille REAL,
    poids REAL,
    cheveux TEXT COLLATE FR,
    yeux TEXT COLLATE FR,
    [Age apparent] INTEGER,
    [Age réel] INTEGER,
    race TEXT COLLATE FR,
    pp INTEGER,
    notes TEXT COLLATE FR,
    Armure TEXT COLLATE FR,
    profession TEXT COLLATE FR,
    sexe TEXT COLLATE FR,
    [pdec base] INTEGER,
    [cap pdec] INTEGER,
    royaume TEXT COLLATE FR,
    apparence INTEGER,
    mi INTEGER, [or] INTEGER, ar INTEGER, br INTEGER, cu INTEGER, et INTEGER, fe INTEGER,
    [1lan] TEXT COLLATE FR, [2lan] TEXT COLLATE FR, [3lan] TEXT COLLATE FR,
    [4lan] TEXT COLLATE FR, [5lan] TEXT COLLATE FR, [6lan] TEXT COLLATE FR,
    [7lan] TEXT COLLATE FR, [8lan] TEXT COLLATE FR, [9lan] TEXT COLLATE FR,
    [10lan] TEXT COLLATE FR, [11lan] TEXT COLLATE FR, [12lan] TEXT COLLATE FR,
    [13lan] TEXT COLLATE FR, [14lan] TEXT COLLATE FR, [15lan] TEXT COLLATE FR,
    [16lan] TEXT COLLATE FR, [17lan] TEXT COLLATE FR, [18lan] TEXT COLLATE FR,
    [19lan] TEXT COLLATE FR, [20lan] TEXT COLLATE FR,
    co TEXT COLLATE FR, ad TEXT COLLATE FR, ag TEXT COLLATE FR, me TEXT COLLATE FR,
    rs TEXT COLLATE FR, fo TEXT COLLATE FR, ra TEXT COLLATE FR, pr TEXT COLLATE FR,
    it TEXT COLLATE FR, em TEXT COLLATE FR
);

CREATE TABLE EQPRT (
    code TEXT COLLATE FR,
    c1 TEXT COLLATE FR, c2 TEXT COLLATE FR, c3 TEXT COLLATE FR, c4 TEXT COLLATE FR,
    c5 TEXT COLLATE FR, c6 TEXT COLLATE FR, c7 TEXT COLLATE FR, c8 TEXT COLLATE FR,
    c9 TEXT COLLATE FR, c10 TEXT COLLATE FR
);
