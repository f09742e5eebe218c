#include "gui/shell/execution.h"

#include <QApplication>
#include <QSessionManager>

#include "core/shell/contexte.h"
#include "gui/platform/arret_systeme.h"
#include "gui/shell/frm_gene.h"

namespace bolidor {

int ExecuterProgramme(FrmGene& fenetre, Contexte& contexte) {
    ArretSysteme arret;
    QObject::connect(&arret, &ArretSysteme::arretDemande, &fenetre, &FrmGene::arreter);
    bool verifiee = false;
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    QMetaObject::Connection session;
    if (application != nullptr) {
        session = QObject::connect(application, &QGuiApplication::commitDataRequest, &fenetre,
                                   [&fenetre, &contexte, &verifiee](QSessionManager&) {
                                       // The session may end the process as soon as this returns: the
                                       // checks are made now.
                                       fenetre.arreter();
                                       contexte.base.verifierEmplacement();
                                       verifiee = true;
                                   });
    }
    const int code = QApplication::exec();
    QObject::disconnect(session);
    // A base whose folder disappeared during the day is lost at exit: its content is rescued first.
    if (!verifiee) {
        contexte.base.verifierEmplacement();
    }
    return code;
}

}  // namespace bolidor
