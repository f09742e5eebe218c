#pragma once

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace bolidor {

// A task window put in the main window's frame: a title bar with the minimise and maximise buttons but
// no close button, the sub-window deleted once closed and named after the window with "Cadre". It is
// left hidden, to be shown maximised or at its size.
QMdiSubWindow* AjouterSousFenetre(QMdiArea* zone, QWidget* fenetre);

// Closes the window's sub-window when it sits in the frame, the window itself otherwise.
void FermerCadre(QWidget* fenetre);

}  // namespace bolidor
