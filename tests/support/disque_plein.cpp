/*
 * Simulates a full disk for SQLite by registering, as the default, a VFS copied from the existing
 * default that wraps each file it opens. Each wrapped file's storage holds a Fichier header
 * followed by the real VFS's file, and each I/O method forwards to that inner file. While plein is
 * set, writes fail instead. remplir makes writes return SQLITE_FULL, and remplirEnPartie makes
 * them return a write I/O error with errno and the last-error hook reporting ENOSPC. The
 * destructor clears both flags and restores the original VFS as the default. The state lives in
 * file-scope globals shared by any instance.
 */
#include "support/disque_plein.h"

#include <sqlite3.h>

#include <atomic>
#include <cerrno>

namespace bolidor::test {

namespace {

std::atomic<bool> plein{false};
// enPartie has an effect only while plein is also set, because ecrire and derniereErreur test both
// flags.
std::atomic<bool> enPartie{false};
sqlite3_vfs* reel = nullptr;
sqlite3_vfs enveloppe{};
sqlite3_io_methods methodes{};

// The wrapped file, followed in memory by the real one.
struct Fichier {
    // base must come first, so that the sqlite3_file pointer SQLite passes in is the Fichier's
    // address. this + 1 then lands on the inner file, whose room szOsFile reserves.
    sqlite3_file base;
    sqlite3_file* vrai() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* vrai(sqlite3_file* f) {
    return reinterpret_cast<Fichier*>(f)->vrai();
}

int fermer(sqlite3_file* f) {
    return vrai(f)->pMethods->xClose(vrai(f));
}
int lire(sqlite3_file* f, void* t, int n, sqlite3_int64 o) {
    return vrai(f)->pMethods->xRead(vrai(f), t, n, o);
}
// The partial case is tested first. Plain plein returns SQLITE_FULL without touching the real
// file, and reads are never affected.
int ecrire(sqlite3_file* f, const void* t, int n, sqlite3_int64 o) {
    if (plein && enPartie) {
        errno = ENOSPC;
        return SQLITE_IOERR_WRITE;
    }
    return plein ? SQLITE_FULL : vrai(f)->pMethods->xWrite(vrai(f), t, n, o);
}
int tronquer(sqlite3_file* f, sqlite3_int64 n) {
    return vrai(f)->pMethods->xTruncate(vrai(f), n);
}
int synchroniser(sqlite3_file* f, int d) {
    return vrai(f)->pMethods->xSync(vrai(f), d);
}
int taille(sqlite3_file* f, sqlite3_int64* n) {
    return vrai(f)->pMethods->xFileSize(vrai(f), n);
}
int verrouiller(sqlite3_file* f, int v) {
    return vrai(f)->pMethods->xLock(vrai(f), v);
}
int deverrouiller(sqlite3_file* f, int v) {
    return vrai(f)->pMethods->xUnlock(vrai(f), v);
}
int reserve(sqlite3_file* f, int* r) {
    return vrai(f)->pMethods->xCheckReservedLock(vrai(f), r);
}
int controler(sqlite3_file* f, int op, void* a) {
    return vrai(f)->pMethods->xFileControl(vrai(f), op, a);
}
int secteur(sqlite3_file* f) {
    return vrai(f)->pMethods->xSectorSize(vrai(f));
}
int caracteristiques(sqlite3_file* f) {
    return vrai(f)->pMethods->xDeviceCharacteristics(vrai(f));
}
int memoire(sqlite3_file* f, int i, int n, int e, void volatile** p) {
    return vrai(f)->pMethods->xShmMap(vrai(f), i, n, e, p);
}
int verrouMemoire(sqlite3_file* f, int o, int n, int d) {
    return vrai(f)->pMethods->xShmLock(vrai(f), o, n, d);
}
void barriere(sqlite3_file* f) {
    vrai(f)->pMethods->xShmBarrier(vrai(f));
}
int libererMemoire(sqlite3_file* f, int d) {
    return vrai(f)->pMethods->xShmUnmap(vrai(f), d);
}
int projeter(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
    return vrai(f)->pMethods->xFetch(vrai(f), o, n, p);
}
int retirer(sqlite3_file* f, sqlite3_int64 o, void* p) {
    return vrai(f)->pMethods->xUnfetch(vrai(f), o, p);
}

// pMethods stays null unless the inner open set its methods. SQLite does not call xClose on a file
// whose pMethods is null after xOpen, so a failed inner open is never closed through the wrapper.
int ouvrir(sqlite3_vfs*, sqlite3_filename nom, sqlite3_file* f, int options, int* sortie) {
    auto* fichier = reinterpret_cast<Fichier*>(f);
    fichier->base.pMethods = nullptr;
    const int rc = reel->xOpen(reel, nom, fichier->vrai(), options, sortie);
    if (fichier->vrai()->pMethods != nullptr) {
        fichier->base.pMethods = &methodes;
    }
    return rc;
}

// The system error SQLite records with an I/O error: a disk without room, while it is one.
int derniereErreur(sqlite3_vfs*, int n, char* texte) {
    if (plein && enPartie) {
        return ENOSPC;
    }
    return reel->xGetLastError(reel, n, texte);
}

}  // namespace

DisquePlein::DisquePlein() {
    reel = sqlite3_vfs_find(nullptr);
    enveloppe = *reel;
    enveloppe.pNext = nullptr;
    enveloppe.zName = "disque-plein";
    // Each file needs room for the header plus the real VFS's own file structure.
    enveloppe.szOsFile = static_cast<int>(sizeof(Fichier)) + reel->szOsFile;
    enveloppe.xOpen = &ouvrir;
    enveloppe.xGetLastError = &derniereErreur;
    // Version 3 includes the shared-memory and fetch members, so all eighteen forwarding functions
    // are given.
    methodes = {3,
                &fermer,
                &lire,
                &ecrire,
                &tronquer,
                &synchroniser,
                &taille,
                &verrouiller,
                &deverrouiller,
                &reserve,
                &controler,
                &secteur,
                &caracteristiques,
                &memoire,
                &verrouMemoire,
                &barriere,
                &libererMemoire,
                &projeter,
                &retirer};
    plein = false;
    // Registered as the default, so connections opened without a VFS name go through the wrapper.
    sqlite3_vfs_register(&enveloppe, 1);
}

DisquePlein::~DisquePlein() {
    plein = false;
    enPartie = false;
    sqlite3_vfs_unregister(&enveloppe);
    // Re-registering the saved VFS with the default flag makes it the default again.
    sqlite3_vfs_register(reel, 1);
}

// enPartie is cleared first, so remplir(true) gives SQLITE_FULL rather than the partial error, and
// remplir(false) clears both flags.
void DisquePlein::remplir(bool p) {
    enPartie = false;
    plein = p;
}

void DisquePlein::remplirEnPartie(bool p) {
    enPartie = p;
    plein = p;
}

}  // namespace bolidor::test
