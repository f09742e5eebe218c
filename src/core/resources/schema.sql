-- Schema of bdTournoiBolidor.db, version 1.3.
-- Text columns the user sees compare without regard to case (NOCASE is replaced at run time by a
-- French, case-insensitive comparison); the upper-case columns keep the binary order.
-- Indexes go on keys and numbers only: an index on a NOCASE column would be ordered by whichever
-- NOCASE built it. A name that is looked up has a key column beside it (the name's Cle suffix: the
-- text in the form the French comparison treats as equal, written by the program with the name),
-- binary collated and indexed.

CREATE TABLE Tournoi (
    IDTournoi INTEGER PRIMARY KEY,
    Nom TEXT COLLATE NOCASE,
    Annee TEXT COLLATE NOCASE,
    Type TEXT COLLATE NOCASE,
    TypeAutre TEXT COLLATE NOCASE,
    Coequipier TEXT COLLATE NOCASE,
    Tables TEXT COLLATE NOCASE,
    NbCircuits TEXT COLLATE NOCASE,
    ClassementAnnexe TEXT COLLATE NOCASE,
    ClassementAutre TEXT COLLATE NOCASE,
    Notation TEXT COLLATE NOCASE,
    PointPilote TEXT COLLATE NOCASE,
    PointEcurie TEXT COLLATE NOCASE,
    Essais TEXT COLLATE NOCASE,
    Pactole INTEGER DEFAULT 0,
    DerniereModif TEXT,
    NomCle TEXT NOT NULL DEFAULT '',
    TypeAutreCle TEXT NOT NULL DEFAULT '',
    Version INTEGER NOT NULL DEFAULT 0,
    Poste TEXT NOT NULL DEFAULT '',
    Moment TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX IdxTournoiCle ON Tournoi (NomCle);

CREATE TABLE Circuit (
    IDCircuit INTEGER PRIMARY KEY,
    IDTournoi INTEGER,
    Nom TEXT COLLATE NOCASE,
    OrdreCircuit INTEGER,
    NumCircuit INTEGER DEFAULT 0,
    NbTables INTEGER DEFAULT 0,
    Meteo TEXT COLLATE NOCASE,
    DateCircuit TEXT,
    Validee INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX IdxCircuitTournoi ON Circuit (IDTournoi, OrdreCircuit);

CREATE TABLE Essais (
    IDEssais INTEGER PRIMARY KEY,
    IDCircuit INTEGER,
    Seance INTEGER,
    Meteo TEXT COLLATE NOCASE
) STRICT;
CREATE INDEX IdxEssaisCircuit ON Essais (IDCircuit, Seance);

CREATE TABLE EssaisPilote (
    IDPilote INTEGER,
    IDEssais INTEGER,
    IDCourse INTEGER,
    IDTournoi INTEGER,
    Minutes INTEGER DEFAULT 0,
    Secondes INTEGER DEFAULT 0,
    Dixiemes INTEGER DEFAULT 0,
    Temps INTEGER DEFAULT 0,
    Coups INTEGER DEFAULT 0,
    Pneus TEXT COLLATE NOCASE,
    Penalites INTEGER DEFAULT 0,
    Erreurs INTEGER DEFAULT 0,
    Total REAL DEFAULT 0,
    TableEssais INTEGER,
    OrdreTable INTEGER,
    Classement INTEGER DEFAULT 0,
    Points REAL DEFAULT 0,
    Version INTEGER NOT NULL DEFAULT 0,
    Poste TEXT NOT NULL DEFAULT '',
    Moment TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX IdxEssaisPiloteSeance ON EssaisPilote (IDEssais, IDPilote);
CREATE INDEX IdxEssaisPiloteCourse ON EssaisPilote (IDCourse, IDTournoi);

CREATE TABLE Course (
    IDCourse INTEGER,
    IDPilote INTEGER,
    IDEcurie INTEGER DEFAULT 0,
    TableCourse INTEGER DEFAULT 0,
    OrdreTable INTEGER DEFAULT 0,
    Classement INTEGER DEFAULT 0,
    Abandon TEXT COLLATE NOCASE DEFAULT '',
    TypePneu TEXT COLLATE NOCASE,
    Pneu INTEGER DEFAULT 0,
    Frein INTEGER DEFAULT 0,
    Conso INTEGER DEFAULT 0,
    Carro INTEGER DEFAULT 0,
    Moteur INTEGER DEFAULT 0,
    TdR INTEGER DEFAULT 0,
    Stand INTEGER DEFAULT 0,
    Total INTEGER DEFAULT 0,
    NbTourEnTete INTEGER DEFAULT 0,
    PPUtilise INTEGER DEFAULT 0,
    PEUtilise INTEGER DEFAULT 0,
    Points REAL DEFAULT 0,
    PointsEssais REAL DEFAULT 0,
    PointsEssaisCumul REAL DEFAULT 0,
    Version INTEGER NOT NULL DEFAULT 0,
    Poste TEXT NOT NULL DEFAULT '',
    Moment TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX IdxCoursePilote ON Course (IDCourse, IDPilote);
-- A race table is found by its circuit and table; the table comes first so that statements on a
-- whole circuit keep reading through IdxCoursePilote.
CREATE INDEX IdxCourseTable ON Course (TableCourse, IDCourse);

CREATE TABLE Inscription (
    IDInscription INTEGER DEFAULT 0,
    IDPseudo INTEGER,
    IDTournoi INTEGER,
    IDEcurie INTEGER DEFAULT 0,
    Confirmation TEXT COLLATE NOCASE,
    Paiment TEXT COLLATE NOCASE,
    Somme REAL DEFAULT 0,
    TeteDeSerie INTEGER DEFAULT 0,
    Points REAL DEFAULT 0,
    PP INTEGER DEFAULT 0,
    PE INTEGER DEFAULT 0,
    Pactole INTEGER DEFAULT 0,
    ClassementS TEXT COLLATE NOCASE,
    Version INTEGER NOT NULL DEFAULT 0,
    Poste TEXT NOT NULL DEFAULT '',
    Moment TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX IdxInscriptionTournoi ON Inscription (IDTournoi, IDInscription);
CREATE INDEX IdxInscriptionPseudo ON Inscription (IDPseudo, IDTournoi);
CREATE INDEX IdxInscriptionEcurie ON Inscription (IDEcurie, IDTournoi);

CREATE TABLE Pilote (
    IDPseudo INTEGER PRIMARY KEY,
    IDJoueur INTEGER,
    Pseudo TEXT COLLATE NOCASE,
    PseudoMajuscule TEXT,
    Championnat TEXT COLLATE NOCASE,
    PseudoCle TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX IdxPiloteJoueur ON Pilote (IDJoueur);
CREATE INDEX IdxPiloteMajuscule ON Pilote (PseudoMajuscule);
CREATE INDEX IdxPiloteCle ON Pilote (PseudoCle);

CREATE TABLE Joueur (
    ID INTEGER PRIMARY KEY,
    Nom TEXT COLLATE NOCASE,
    Prenom TEXT COLLATE NOCASE,
    DateNaissance TEXT,
    Adresse1 TEXT COLLATE NOCASE,
    Adresse2 TEXT COLLATE NOCASE,
    CP TEXT COLLATE NOCASE,
    Ville TEXT COLLATE NOCASE,
    Pays TEXT COLLATE NOCASE,
    Tel TEXT COLLATE NOCASE,
    EMail TEXT COLLATE NOCASE,
    Responsable TEXT COLLATE NOCASE,
    NomCle TEXT NOT NULL DEFAULT '',
    PrenomCle TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX IdxJoueurCle ON Joueur (NomCle, PrenomCle);

CREATE TABLE Ecurie (
    IDEcurie INTEGER PRIMARY KEY,
    Nom TEXT COLLATE NOCASE,
    NomMajuscule TEXT,
    Points REAL DEFAULT 0,
    NomCle TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX IdxEcurieMajuscule ON Ecurie (NomMajuscule);
CREATE INDEX IdxEcurieCle ON Ecurie (NomCle);

CREATE TABLE Tarif (
    IDTournoi INTEGER,
    Prix INTEGER
) STRICT;
CREATE INDEX IdxTarifTournoi ON Tarif (IDTournoi);

-- Every saved or deleted result row and every seating, as it was before and after, with when and
-- on which desk. Avant and Apres hold the rows as JSON (column → value); a version is restored by
-- saving it again.
CREATE TABLE Historique (
    IDHistorique INTEGER PRIMARY KEY,
    Moment TEXT NOT NULL DEFAULT '',
    Poste TEXT NOT NULL DEFAULT '',
    Genre TEXT NOT NULL DEFAULT '',
    IDTournoi INTEGER DEFAULT 0,
    IDCourse INTEGER DEFAULT 0,
    TableCourse INTEGER DEFAULT 0,
    IDEssais INTEGER DEFAULT 0,
    IDPilote INTEGER DEFAULT 0,
    Avant TEXT NOT NULL DEFAULT '',
    Apres TEXT NOT NULL DEFAULT '',
    Motif TEXT NOT NULL DEFAULT '',
    Resume TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX IdxHistoriqueTable ON Historique (IDCourse, TableCourse);
CREATE INDEX IdxHistoriqueEssai ON Historique (IDEssais, IDPilote);
CREATE INDEX IdxHistoriqueTournoi ON Historique (IDTournoi);

CREATE TABLE Parametre (
    ParCode TEXT COLLATE NOCASE,
    ParNum INTEGER,
    ParInfoT TEXT COLLATE NOCASE,
    ParInfoN REAL,
    ParType ANY
) STRICT;

INSERT INTO Parametre (ParCode, ParNum, ParInfoT, ParInfoN) VALUES ('BASE', 0, 'Version de la base', 1.3);
INSERT INTO Parametre (ParCode, ParNum, ParInfoT, ParInfoN) VALUES ('CHRONO', 1, 'Rafraîchissement des essais (secondes)', 10);
