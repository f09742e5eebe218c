/*
 * Keeps one atomic flag that DemanderRedemarrage sets and RedemarrageDemande reads; nothing clears
 * it.
 */
#include "gui/shell/redemarrage.h"

#include <atomic>

namespace bolidor {

namespace {

std::atomic<bool> demande{false};

}  // namespace

void DemanderRedemarrage() {
    demande = true;
}

bool RedemarrageDemande() {
    return demande;
}

}  // namespace bolidor
