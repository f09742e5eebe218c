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
};

}  // namespace bolidor::test
