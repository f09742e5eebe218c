/*
 * Shows the desks connected to the shared base. The constructor builds a label above a
 * three-column list and calls actualiser, which the Actualiser button calls again. For a file
 * base, the list and the button stay hidden and the label says there can be only one desk. For a
 * server, actualiser clears the list, refills it from PostesConnectes, and puts either the count
 * or the read error in the label.
 */
#include "gui/shell/frm_postes_connectes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/shell/contexte.h"
#include "core/shell/postes_connectes.h"

namespace bolidor {

FrmPostesConnectes::FrmPostesConnectes(Contexte& contexte, QWidget* parent)
    : QDialog(parent), contexte_(contexte) {
    setObjectName(QStringLiteral("FrmPostesConnectes"));
    setWindowTitle(QStringLiteral("Postes connectés"));
    etat_ = new QLabel(this);
    etat_->setObjectName(QStringLiteral("LblPostes"));
    etat_->setWordWrap(true);
    liste_ = new QTreeWidget(this);
    liste_->setObjectName(QStringLiteral("LvwPostes"));
    liste_->setHeaderLabels(
        {QStringLiteral("Poste"), QStringLiteral("Adresse"), QStringLiteral("Connecté depuis")});
    liste_->setRootIsDecorated(false);
    liste_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    liste_->setMinimumSize(460, 180);

    auto* cmdActualiser = new QPushButton(QStringLiteral("&Actualiser"), this);
    cmdActualiser->setObjectName(QStringLiteral("CmdActualiser"));
    // Enter goes to Fermer, the default button, and not to Actualiser.
    cmdActualiser->setAutoDefault(false);
    connect(cmdActualiser, &QPushButton::clicked, this, &FrmPostesConnectes::actualiser);
    auto* fermer = new QPushButton(QStringLiteral("Fermer"), this);
    fermer->setObjectName(QStringLiteral("CmdFermer"));
    fermer->setDefault(true);
    connect(fermer, &QPushButton::clicked, this, &QDialog::accept);

    auto* bas = new QHBoxLayout;
    bas->addWidget(cmdActualiser);
    bas->addStretch();
    bas->addWidget(fermer);
    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(etat_);
    disposition->addWidget(liste_, 1);
    disposition->addLayout(bas);
    // Visibility is decided once: estServeur is read at construction and not again.
    liste_->setVisible(contexte_.base.estServeur());
    cmdActualiser->setVisible(contexte_.base.estServeur());
    actualiser();
}

void FrmPostesConnectes::actualiser() {
    // Cleared first, so a file base or a failed read never leaves old rows behind.
    liste_->clear();
    if (!contexte_.base.estServeur()) {
        etat_->setText(QStringLiteral("Un seul poste : la base est un fichier sur cet ordinateur."));
        return;
    }
    QString erreur;
    // An error comes back through erreur; any desks returned with it are still listed.
    const std::vector<PosteConnecte> postes = PostesConnectes(contexte_.base, &erreur);
    const QLocale locale;
    for (const PosteConnecte& p : postes) {
        auto* ligne = new QTreeWidgetItem(liste_);
        ligne->setText(0, p.cePoste ? p.nom + QStringLiteral(" (ce poste)") : p.nom);
        // An empty address means a connection made from the server machine itself.
        ligne->setText(1, p.adresse.isEmpty() ? QStringLiteral("sur le serveur même") : p.adresse);
        ligne->setText(2, locale.toString(p.depuis, QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    }
    if (!erreur.isEmpty()) {
        etat_->setText(QStringLiteral("La liste des postes n'a pas pu être lue sur le serveur %1 : %2")
                           .arg(contexte_.base.emplacement(), erreur));
    } else {
        // Singular only for exactly one desk: zero gives "0 postes connectés".
        const QString nombre = postes.size() == 1 ? QStringLiteral("1 poste connecté")
                                                  : QStringLiteral("%1 postes connectés").arg(postes.size());
        etat_->setText(QStringLiteral("%1 à la base %2.").arg(nombre, contexte_.base.emplacement()));
    }
}

}  // namespace bolidor
