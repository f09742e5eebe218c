#pragma once

class QMdiArea;
class QMenu;
class QMenuBar;

namespace bolidor {

// "Fenêtres", added at the end of the menu bar so that no menu before it moves: "Cascade" and
// "Mosaïque" arrange the windows of the frame, then one entry per open window (those of the frame
// and the windows beside it, such as the registration dialog) brings it to the front. The list is
// read each time the menu opens.
// When the live display is open, an entry puts it full screen or brings it back.
QMenu* AjouterMenuFenetres(QMenuBar* barre, QMdiArea* zone);

// "Cascade": the windows of the frame one over the other, each at least two thirds of the frame's area.
void CascaderSousFenetres(QMdiArea* zone);

}  // namespace bolidor
