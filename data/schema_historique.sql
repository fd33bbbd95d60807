-- Tables of the background options (options d'historique).
-- Each row covers the rolls jetmin..jetmax of its table, both inclusive. A result text is
-- texte, followed, for the rows that have one, by an inserted piece (a realm word, a number of
-- languages, a characteristic) and then by suite. Texts keep their leading and trailing spaces.

-- Special abilities (d100). Rows 96-97 and 100: texte + realm word + suite.
CREATE TABLE hist_capacites (
    jetmin INTEGER,
    jetmax INTEGER,
    texte TEXT COLLATE FR,
    suite TEXT COLLATE FR
);

-- Realm word of the special abilities (second d100), spaces included.
CREATE TABLE hist_royaumes (
    jetmin INTEGER,
    jetmax INTEGER,
    texte TEXT COLLATE FR
);

-- Special objects (d100). sousjet: the face of the d2 or d3 rolled on rows that have one,
-- 0 elsewhere. texte is the object's exact label (objmag lib); row 1-10 has none, its text is
-- made from the product drawn.
CREATE TABLE hist_objets (
    jetmin INTEGER,
    jetmax INTEGER,
    sousjet INTEGER,
    texte TEXT COLLATE FR
);

-- Category of the special product (d3) of special objects row 1-10.
CREATE TABLE hist_produits (
    jetmin INTEGER,
    jetmax INTEGER,
    texte TEXT COLLATE FR
);

-- Wealth (d100, +20 inside the status table, hence rolls up to 120): gold pieces and text.
CREATE TABLE hist_richesse (
    jetmin INTEGER,
    jetmax INTEGER,
    po INTEGER,
    texte TEXT COLLATE FR
);

-- Special status (d100). Row 1-10: texte + curse; row 41-50: texte + number + suite;
-- row 91-96: texte + wealth text.
CREATE TABLE hist_statuts (
    jetmin INTEGER,
    jetmax INTEGER,
    texte TEXT COLLATE FR,
    suite TEXT COLLATE FR
);

-- Curses of the cursed family (second d100).
CREATE TABLE hist_maledictions (
    jetmin INTEGER,
    jetmax INTEGER,
    texte TEXT COLLATE FR
);

-- Weapon abilities (d100). Row 100: texte + characteristic (d5) + suite.
CREATE TABLE hist_armes (
    jetmin INTEGER,
    jetmax INTEGER,
    texte TEXT COLLATE FR,
    suite TEXT COLLATE FR
);

-- Characteristic of weapon ability row 100 (d5).
CREATE TABLE hist_armes_mod25 (
    jetmin INTEGER,
    jetmax INTEGER,
    texte TEXT COLLATE FR
);

-- Magical abilities (d100). Row 100: texte + characteristic (d5) + suite.
CREATE TABLE hist_magie (
    jetmin INTEGER,
    jetmax INTEGER,
    texte TEXT COLLATE FR,
    suite TEXT COLLATE FR
);

-- Characteristic of magical ability row 100 (d5).
CREATE TABLE hist_magie_mod25 (
    jetmin INTEGER,
    jetmax INTEGER,
    texte TEXT COLLATE FR
);
