-- The tables and indexes of a catalogue. Every text column has TEXT affinity, so texts
-- such as the version "2.10" or the extension "001" are kept as written. Dates are local
-- time as 'YYYY-MM-DD hh:mm:ss'.

CREATE TABLE Storages (
    StorageID INTEGER PRIMARY KEY,
    StorageName TEXT NOT NULL,
    StorageNotes TEXT,
    FilesNumber INTEGER NOT NULL DEFAULT 0,
    FoldersNumber INTEGER NOT NULL DEFAULT 0,
    DiscsNumber INTEGER NOT NULL DEFAULT 0,
    StorageSize INTEGER NOT NULL DEFAULT 0,
    DateAdded TEXT DEFAULT (datetime('now', 'localtime'))
);

CREATE TABLE Units (
    UnitID INTEGER PRIMARY KEY,
    UnitName TEXT NOT NULL,
    UnitNotes TEXT,
    UnitType TEXT NOT NULL,
    StorageID INTEGER NOT NULL,
    ParentUnitID INTEGER,
    UnitSize INTEGER DEFAULT 0,
    DateCreated TEXT,
    DateModified TEXT,
    DateAdded TEXT DEFAULT (datetime('now', 'localtime')),
    CategoryID INTEGER NOT NULL,
    DiscInfoID INTEGER,
    UnitInfoID INTEGER,
    SubfilesNumber INTEGER NOT NULL DEFAULT 0,
    SubfoldersNumber INTEGER NOT NULL DEFAULT 0
);

-- Children by their parent; the top level of a storage and the discs' rows by partial
-- indexes, which hold only the few rows they serve and cost an add nothing per file.
CREATE INDEX UnitsByParent ON Units(ParentUnitID);
CREATE INDEX UnitsTopLevel ON Units(StorageID) WHERE ParentUnitID IS NULL;
CREATE INDEX UnitsByDiscInfo ON Units(DiscInfoID) WHERE DiscInfoID IS NOT NULL;

CREATE TABLE DiscInfo (
    DiscInfoID INTEGER PRIMARY KEY,
    Label TEXT,
    SerialNumber INTEGER,
    Size INTEGER
);

CREATE TABLE MusicInfo (
    MusicInfoID INTEGER PRIMARY KEY,
    Duration INTEGER,
    Bitrate INTEGER,
    ChannelsNumber INTEGER,
    SamplingRate INTEGER,
    Artist TEXT,
    Title TEXT,
    Album TEXT,
    Year INTEGER,
    TrackNumber INTEGER,
    Genre TEXT,
    Comments TEXT
);

CREATE TABLE FilmInfo (
    FilmInfoID INTEGER PRIMARY KEY,
    Duration INTEGER,
    Width INTEGER,
    Height INTEGER,
    Bitrate INTEGER,
    Codec TEXT
);

CREATE TABLE PictureInfo (
    PictureInfoID INTEGER PRIMARY KEY,
    Width INTEGER,
    Height INTEGER,
    HorizontalResolution INTEGER,
    VerticalResolution INTEGER,
    ColorDepth INTEGER
);

-- Read with SELECT *: the columns stay in this order.
CREATE TABLE Categories (
    CategoryID INTEGER PRIMARY KEY,
    Name TEXT NOT NULL UNIQUE,
    IsCustom INTEGER NOT NULL DEFAULT 0
);

-- Read with SELECT *: the columns stay in this order. Names are lower case.
CREATE TABLE FileExtensions (
    Name TEXT NOT NULL UNIQUE,
    CategoryID INTEGER NOT NULL
);

CREATE TABLE DatabaseVersion (
    VersionNumber TEXT NOT NULL
);
