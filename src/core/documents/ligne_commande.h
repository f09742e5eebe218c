#pragma once

#include <QStringList>

#include "core/platform/invites.h"

namespace bolidor {

// Runs "--fusion B D [--maquettes DIR] [--documents DIR]" (arguments: what follows --fusion). The
// folders default to the current one. Errors go to the standard error; returns the exit code: 0 done,
// 1 the merge failed, 2 the command is wrong. Messages of the merge go through invites (for a console
// run, InvitesConsole).
int ExecuterFusionLigneCommande(const QStringList& arguments, Invites& invites);

}  // namespace bolidor
