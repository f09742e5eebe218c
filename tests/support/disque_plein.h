#pragma once

namespace bolidor::test {

// A disk that fills up on demand, for the connections opened while one of these lives: SQLite's
// default file layer is wrapped so that, once remplir(true) is called, every write to a database,
// journal or write-ahead log fails with SQLITE_FULL, as on a full disk. Reads go on.
class DisquePlein {
  public:
    DisquePlein();
    ~DisquePlein();
    DisquePlein(const DisquePlein&) = delete;
    DisquePlein& operator=(const DisquePlein&) = delete;

    void remplir(bool plein);
    // As a disk with a few bytes left: a write fails half-way, and SQLite reports an I/O error whose
    // system error is ENOSPC rather than SQLITE_FULL.
    void remplirEnPartie(bool plein);
};

}  // namespace bolidor::test
