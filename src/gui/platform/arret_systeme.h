#pragma once

#include <QObject>

class QSocketNotifier;

namespace bolidor {

// Turns the system's requests to stop (SIGTERM, SIGHUP: a shutdown, a closed terminal, a kill) into
// a signal of the window thread, so that the program stops as Quitter does instead of dying where it
// stands. One per process; the handlers only write a byte into a pipe, the one thing a signal handler
// may safely do.
class ArretSysteme : public QObject {
    Q_OBJECT
  public:
    explicit ArretSysteme(QObject* parent = nullptr);
    ~ArretSysteme() override;
    ArretSysteme(const ArretSysteme&) = delete;
    ArretSysteme& operator=(const ArretSysteme&) = delete;

  signals:
    void arretDemande();

  private:
    void lire();
    QSocketNotifier* notificateur_ = nullptr;
};

}  // namespace bolidor
