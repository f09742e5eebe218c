/*
 * Statistics window. The user's criteria combos and selection list go to CalculerStatistique, and
 * its answer fills the result list, the average labels and a chart. The constructor builds the
 * criteria, averages and chart panels, fills the combos from the current tournament, and then
 * connects signals. Valider moves the last answer into precedent_, stores the new one in actuel_,
 * and dessiner draws actuel_, against precedent_ when comparing is checked. RAZ clears the inputs
 * and the display but keeps both answers, so the next Valider can still be compared. An event
 * filter makes Enter validate and Escape reset even inside the combos and the list.
 */
#include "gui/statistics/frm_stat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/config/config_tournoi.h"
#include "core/platform/invites.h"
#include "core/platform/texte.h"
#include "core/shell/contexte.h"
#include "core/shell/impression.h"
#include "core/statistics/graphique_stat.h"
#include "gui/platform/liste.h"
#include "gui/registration/listes.h"
#include "gui/statistics/graphique_stat.h"

namespace bolidor {

namespace {

// Each combo widens to fit its entries and is at least eight characters wide.
QComboBox* CreerListeDeroulante(QWidget* parent, const QString& nom) {
    auto* c = new QComboBox(parent);
    c->setObjectName(nom);
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    c->setMinimumContentsLength(8);
    return c;
}

QLabel* Etiquette(QWidget* parent, const QString& texte, QWidget* pour) {
    auto* l = new QLabel(texte, parent);
    l->setBuddy(pour);
    return l;
}

// "Tous" sits at index 0 with id 0, so entry k is entrees[k-1]; the pilot handler depends on that
// offset.
void AjouterEntrees(QComboBox* c, const std::vector<EntreeStat>& entrees) {
    c->addItem(QStringLiteral("Tous"), 0LL);
    for (const EntreeStat& e : entrees) {
        c->addItem(e.texte, e.id);
    }
}

}  // namespace

FrmStat::FrmStat(Contexte& contexte, QWidget* parent) : QWidget(parent), contexte_(contexte) {
    setObjectName(QStringLiteral("FrmStat"));
    setWindowTitle(QStringLiteral("Statistique"));
    creerCriteres();
    LvwResultat_ = CreerListe(
        this, QStringLiteral("LvwResultat"),
        {QStringLiteral("Pilote"), QStringLiteral("Type"), QStringLiteral("Pneu"), QStringLiteral("Frein"),
         QStringLiteral("Conso"), QStringLiteral("Carro"), QStringLiteral("Moteur"), QStringLiteral("TdR"),
         QStringLiteral("Stand"), QStringLiteral("Classement")},
        {1860, 860, 860, 860, 860, 860, 860, 860, 860, 860});
    auto* haut = new QHBoxLayout;
    // The criteria take three parts of the width and the averages one.
    haut->addWidget(FraCritere_, 3);
    haut->addWidget(creerMoyennes(), 1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(haut);
    auto* bas = new QHBoxLayout;
    bas->addWidget(LvwResultat_, 3);
    bas->addWidget(creerGraphique(), 2);
    principal->addLayout(bas, 1);
    // Filled before relier connects the handlers, so adding entries fires none of them.
    remplirListes();
    relier();
    // Focusing the window puts the cursor in the circuit combo.
    setFocusProxy(CboCircuit_);
}

void FrmStat::creerCriteres() {
    FraCritere_ = new QGroupBox(QStringLiteral("Critère de sélection"), this);
    FraCritere_->setObjectName(QStringLiteral("FraCritere"));
    CboCircuit_ = CreerListeDeroulante(FraCritere_, QStringLiteral("CboCircuit"));
    // Created in reading order, which is the order of the Tab key.
    for (int i = 0; i < 2; ++i) {
        CboDepart_[i] = CreerListeDeroulante(FraCritere_, QStringLiteral("CboDepart(%1)").arg(i));
    }
    for (int i = 0; i < 2; ++i) {
        CboArrivee_[i] = CreerListeDeroulante(FraCritere_, QStringLiteral("CboArrivée(%1)").arg(i));
    }
    CboCasse_ = CreerListeDeroulante(FraCritere_, QStringLiteral("CboCasse"));
    CboPneu_ = CreerListeDeroulante(FraCritere_, QStringLiteral("CboPneu"));
    CboPilote_ = CreerListeDeroulante(FraCritere_, QStringLiteral("CboPilote"));
    CboEcurie_ = CreerListeDeroulante(FraCritere_, QStringLiteral("CboEcurie"));
    CboChampionnat_ = CreerListeDeroulante(FraCritere_, QStringLiteral("CboChampionnat"));
    LvwSelection_ =
        CreerListe(FraCritere_, QStringLiteral("LvwSelection"),
                   {QStringLiteral("Pilote"), QStringLiteral("Ecurie"), QStringLiteral("Championnat")},
                   {1560, 1560, 1560});
    CmdValider_ = new QPushButton(QStringLiteral("&Valider"), FraCritere_);
    CmdValider_->setObjectName(QStringLiteral("CmdValider"));
    CmdValider_->setDefault(true);
    CmdRAZ_ = new QPushButton(QStringLiteral("&R à Z"), FraCritere_);
    CmdRAZ_->setObjectName(QStringLiteral("CmdRAZ"));

    auto* grille = new QGridLayout;
    grille->addWidget(Etiquette(FraCritere_, QStringLiteral("Circuit"), CboCircuit_), 0, 0);
    grille->addWidget(CboCircuit_, 0, 1, 1, 3);
    grille->addWidget(Etiquette(FraCritere_, QStringLiteral("Départ"), CboDepart_[0]), 1, 0);
    grille->addWidget(CboDepart_[0], 1, 1);
    grille->addWidget(Etiquette(FraCritere_, QStringLiteral("à"), CboDepart_[1]), 1, 2);
    grille->addWidget(CboDepart_[1], 1, 3);
    grille->addWidget(Etiquette(FraCritere_, QStringLiteral("Arrivée"), CboArrivee_[0]), 2, 0);
    grille->addWidget(CboArrivee_[0], 2, 1);
    grille->addWidget(Etiquette(FraCritere_, QStringLiteral("à"), CboArrivee_[1]), 2, 2);
    grille->addWidget(CboArrivee_[1], 2, 3);
    grille->addWidget(Etiquette(FraCritere_, QStringLiteral("Casse"), CboCasse_), 3, 0);
    grille->addWidget(CboCasse_, 3, 1);
    grille->addWidget(Etiquette(FraCritere_, QStringLiteral("Pneu"), CboPneu_), 3, 2);
    grille->addWidget(CboPneu_, 3, 3);
    grille->addWidget(Etiquette(FraCritere_, QStringLiteral("Pilote"), CboPilote_), 4, 0);
    grille->addWidget(CboPilote_, 4, 1, 1, 3);
    grille->addWidget(Etiquette(FraCritere_, QStringLiteral("Ecurie"), CboEcurie_), 5, 0);
    grille->addWidget(CboEcurie_, 5, 1, 1, 3);
    grille->addWidget(Etiquette(FraCritere_, QStringLiteral("Championnat"), CboChampionnat_), 6, 0);
    grille->addWidget(CboChampionnat_, 6, 1, 1, 3);
    // The empty last row takes the spare height and keeps the rows packed at the top.
    grille->setRowStretch(7, 1);

    auto* boutons = new QVBoxLayout;
    boutons->addWidget(CmdValider_);
    boutons->addWidget(CmdRAZ_);
    boutons->addStretch();
    auto* cadre = new QHBoxLayout(FraCritere_);
    cadre->addLayout(grille);
    cadre->addWidget(LvwSelection_, 1);
    cadre->addLayout(boutons);
}

QWidget* FrmStat::creerMoyennes() {
    FraMoyenne_ = new QGroupBox(QStringLiteral("Moyenne"), this);
    FraMoyenne_->setObjectName(QStringLiteral("FraMoyenne"));
    auto* colonne = new QVBoxLayout(FraMoyenne_);
    // Indexed 0 to 6 with at(), so LibellesInitiaux must return at least seven labels.
    const QStringList libelles = LibellesInitiaux();
    for (int i = 0; i < 7; ++i) {
        LblMoyenne_[i] = new QLabel(libelles.at(i), FraMoyenne_);
        LblMoyenne_[i]->setObjectName(QStringLiteral("LblMoyenne(%1)").arg(i));
        colonne->addWidget(LblMoyenne_[i]);
    }
    LblResultat_ = new QLabel(QStringLiteral("Aucun Résultat à votre recherche"), FraMoyenne_);
    LblResultat_->setObjectName(QStringLiteral("LblResultat"));
    LblResultat_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    LblResultat_->setWordWrap(true);
    // Shown only by afficherResultat when the search finds nothing.
    LblResultat_->hide();
    colonne->addWidget(LblResultat_);
    colonne->addStretch();
    return FraMoyenne_;
}

QWidget* FrmStat::creerGraphique() {
    auto* cadre = new QWidget(this);
    GrfMoyenne_ = new GraphiqueStat(cadre);
    GrfMoyenne_->afficher(GraphiqueVide());
    ChkComparer_ = new QCheckBox(QStringLiteral("Com&parer avec la précédente"), cadre);
    ChkComparer_->setObjectName(QStringLiteral("ChkComparer"));
    // Comparing needs two answers and the image needs a chart, so both wait for Valider.
    ChkComparer_->setEnabled(false);
    CmdImage_ = new QPushButton(QStringLiteral("Enregistrer l'i&mage…"), cadre);
    CmdImage_->setObjectName(QStringLiteral("CmdImage"));
    CmdImage_->setEnabled(false);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(ChkComparer_);
    boutons->addStretch();
    boutons->addWidget(CmdImage_);
    auto* colonne = new QVBoxLayout(cadre);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(GrfMoyenne_, 1);
    colonne->addLayout(boutons);
    return cadre;
}

void FrmStat::remplirListes() {
    // Example: four places per table give Tous, 1, 2, 3 and 4 in each Départ and Arrivée combo,
    // with data 0 to 4.
    const int places = PlacesParTable(contexte_.TournoiCourant);
    for (QComboBox* c : {CboDepart_[0], CboDepart_[1], CboArrivee_[0], CboArrivee_[1]}) {
        c->addItem(QStringLiteral("Tous"), 0);
        for (int k = 1; k <= places; ++k) {
            c->addItem(QString::number(k), k);
        }
    }
    // These entries carry no data: criteres sends their index, so the order of the entries is the
    // code that is sent.
    CboCasse_->addItems(EntreesCasse());
    CboPneu_->addItems(EntreesPneu());
    // Kept so that the pilot handler can look entries up by combo index.
    choix_ = ChargerChoixStat(contexte_.base, contexte_.IDTournoiCourant);
    AjouterEntrees(CboCircuit_, choix_.circuits);
    AjouterEntrees(CboPilote_, choix_.pilotes);
    AjouterEntrees(CboEcurie_, choix_.ecuries);
    // Championship entries have no id; the handler passes the entry's text.
    CboChampionnat_->addItem(QStringLiteral("Tous"));
    CboChampionnat_->addItems(choix_.championnats);
}

void FrmStat::relier() {
    // A finishing place and a retirement are never asked together.
    connect(CboCasse_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index > 0) {
            CboArrivee_[0]->setCurrentIndex(0);
            CboArrivee_[1]->setCurrentIndex(0);
        }
    });
    for (QComboBox* arrivee : CboArrivee_) {
        connect(arrivee, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (index > 0) {
                CboCasse_->setCurrentIndex(0);
            }
        });
    }
    // "Tous" adds nothing: the empty list already stands for every pilot.
    connect(CboPilote_, &QComboBox::activated, this, [this](int index) {
        if (index > 0) {
            const EntreeStat& e = choix_.pilotes.at(static_cast<std::size_t>(index - 1));
            ajouterPilotes({PiloteDuNumero(contexte_.base, contexte_.IDTournoiCourant, e)});
        }
    });
    connect(CboEcurie_, &QComboBox::activated, this, [this](int index) {
        if (index > 0) {
            // The team is identified by the id stored in the entry.
            ajouterPilotes(PilotesDeLEcurie(contexte_.base, contexte_.IDTournoiCourant,
                                            CboEcurie_->itemData(index).toLongLong()));
        }
    });
    connect(CboChampionnat_, &QComboBox::activated, this, [this](int index) {
        if (index > 0) {
            ajouterPilotes(PilotesDuChampionnat(contexte_.base, contexte_.IDTournoiCourant,
                                                CboChampionnat_->itemText(index)));
        }
    });
    connect(CmdValider_, &QPushButton::clicked, this, &FrmStat::Valider);
    connect(CmdRAZ_, &QPushButton::clicked, this, &FrmStat::RAZ);
    // Ticking or unticking redraws the current answer with or without the previous one.
    connect(ChkComparer_, &QCheckBox::toggled, this, &FrmStat::dessiner);
    connect(CmdImage_, &QPushButton::clicked, this, &FrmStat::choisirImage);
    // The arrow keys would add every pilot they pass: they open the list instead.
    for (QComboBox* c : {CboPilote_, CboEcurie_, CboChampionnat_}) {
        c->installEventFilter(this);
    }
    // The selection list is filtered for Delete as well as for Enter and Escape.
    LvwSelection_->installEventFilter(this);
}

bool FrmStat::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        if (objet == LvwSelection_ && touche == Qt::Key_Delete && LvwSelection_->currentItem() != nullptr) {
            // Deleting the item removes it from the list; criteres no longer sees that pilot.
            delete LvwSelection_->currentItem();
            return true;
        }
        auto* liste = qobject_cast<QComboBox*>(objet);
        if (liste != nullptr &&
            (touche == Qt::Key_Up || touche == Qt::Key_Down || touche == Qt::Key_PageUp ||
             touche == Qt::Key_PageDown || touche == Qt::Key_Home || touche == Qt::Key_End)) {
            // The popup opens and the key is consumed, so the current entry does not change.
            liste->showPopup();
            return true;
        }
        // Handled here because a focused combo or list would otherwise take Enter and Escape for
        // itself.
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            Valider();
            return true;
        }
        if (touche == Qt::Key_Escape) {
            RAZ();
            return true;
        }
    }
    return QWidget::eventFilter(objet, evenement);
}

// Keys that reach the window itself get the same Enter and Escape meanings as in the filter.
void FrmStat::keyPressEvent(QKeyEvent* evenement) {
    if (evenement->key() == Qt::Key_Return || evenement->key() == Qt::Key_Enter) {
        Valider();
    } else if (evenement->key() == Qt::Key_Escape) {
        RAZ();
    } else {
        QWidget::keyPressEvent(evenement);
    }
}

void FrmStat::ajouterPilotes(const std::vector<PiloteStat>& pilotes) {
    // No pilot twice: the keys already selected, and those added meanwhile.
    QSet<QString> presents;
    for (int i = 0; i < LvwSelection_->topLevelItemCount(); ++i) {
        // Each row holds its pilot's key in column 0's UserRole.
        presents.insert(LvwSelection_->topLevelItem(i)->data(0, Qt::UserRole).toString());
    }
    for (const PiloteStat& p : pilotes) {
        if (!presents.contains(p.cle())) {
            // Recorded at once, so a pilot listed twice in pilotes is added only once.
            presents.insert(p.cle());
            auto* item = new QTreeWidgetItem(LvwSelection_, {p.pseudo, p.ecurie, p.championnat});
            item->setData(0, Qt::UserRole, p.cle());
        }
    }
    ReappliquerTri(LvwSelection_);
}

CriteresStat FrmStat::criteres() const {
    CriteresStat c;
    // "Tous" gives 0 in every combo that carries data.
    c.idCircuit = CboCircuit_->currentData().toLongLong();
    c.departDe = CboDepart_[0]->currentData().toInt();
    c.departA = CboDepart_[1]->currentData().toInt();
    c.arriveeDe = CboArrivee_[0]->currentData().toInt();
    c.arriveeA = CboArrivee_[1]->currentData().toInt();
    // The index is sent, not data: entry 0 is whatever the list puts first.
    c.casse = CboCasse_->currentIndex();
    c.pneu = CboPneu_->currentIndex();
    for (int i = 0; i < LvwSelection_->topLevelItemCount(); ++i) {
        c.pilotes.push_back(
            LvwSelection_->topLevelItem(i)->data(0, Qt::UserRole).toString().mid(1).toLongLong());
    }
    return c;
}

void FrmStat::Valider() {
    // On the first Valider actuel_ is empty, so precedent_ stays empty and comparing stays
    // disabled.
    precedent_ = std::move(actuel_);
    const CriteresStat c = criteres();
    actuel_ = CalculerStatistique(contexte_.base, contexte_.IDTournoiCourant, c);
    // The criteria of the answer shown, for the saved image: the lists may change before it is saved.
    QStringList pilotes;
    for (int i = 0; i < LvwSelection_->topLevelItemCount(); ++i) {
        pilotes << LvwSelection_->topLevelItem(i)->text(0);
    }
    // Frozen text for the image title, built from the same criteria that were computed.
    criteresActuels_ = TexteCriteres(c, CboCircuit_->currentText(), pilotes);
    afficherResultat(*actuel_);
    ChkComparer_->setEnabled(precedent_.has_value());
    dessiner();
}

void FrmStat::dessiner() {
    if (!actuel_) {
        return;
    }
    // Comparing needs the box ticked and a previous answer to exist.
    const bool compare = ChkComparer_->isChecked() && precedent_.has_value();
    const DonneesGraphique donnees = GraphiqueMoyennes(*actuel_, compare ? &*precedent_ : nullptr);
    GrfMoyenne_->afficher(donnees);
    // The image can be saved only when the chart has at least one series.
    CmdImage_->setEnabled(!donnees.series.empty());
}

QString FrmStat::TitreImage() const {
    const bool compare = ChkComparer_->isChecked() && precedent_.has_value();
    // Built the same way as dessiner builds its data, so the title describes the chart that is
    // drawn.
    const DonneesGraphique donnees =
        actuel_ ? GraphiqueMoyennes(*actuel_, compare ? &*precedent_ : nullptr) : GraphiqueVide();
    const QString tournoi =
        NomTournoiDocument(contexte_.TournoiCourant) + u' ' + contexte_.TournoiCourant.Annee;
    return ApostrophesTypographiques(TitreImageGraphique(tournoi.trimmed(), criteresActuels_, donnees));
}

void FrmStat::choisirImage() {
    // Paths are read again before the default file name is built in the document folder.
    LireCheminsDocuments(contexte_);
    const QString depart = QDir(contexte_.CheminDocument).filePath(QStringLiteral("Statistique.png"));
    const QString chemin = QFileDialog::getSaveFileName(this, QStringLiteral("Enregistrer l'image"), depart,
                                                        QStringLiteral("Image PNG (*.png)"));
    // An empty path means the dialog was cancelled.
    if (!chemin.isEmpty()) {
        EnregistrerImage(chemin);
    }
}

// Returns whether the file was written; on failure the user is told through invites.
bool FrmStat::EnregistrerImage(const QString& chemin) {
    if (GrfMoyenne_->enregistrerImage(chemin, TitreImage())) {
        return true;
    }
    contexte_.invites->informer(QStringLiteral("Statistique"),
                                QStringLiteral("L'image n'a pas pu être enregistrée dans ") +
                                    QDir::toNativeSeparators(chemin) + QStringLiteral("."),
                                Icone::Exclamation);
    return false;
}

void FrmStat::afficherResultat(const ResultatStat& resultat) {
    LvwResultat_->clear();
    QList<QTreeWidgetItem*> items;
    for (const LigneStat& l : resultat.lignes) {
        // Cells in column order: pilot, tyre type, then each value of usures, then the ranking.
        QStringList cellules{l.pseudo, l.typePneu};
        cellules << l.usures << l.classement;
        items.append(new QTreeWidgetItem(cellules));
    }
    // All rows are added in one call, then sorting is applied again.
    LvwResultat_->addTopLevelItems(items);
    ReappliquerTri(LvwResultat_);
    const bool trouve = !resultat.lignes.empty();
    // With results, the box title shows the legend; otherwise it goes back to "Moyenne".
    FraMoyenne_->setTitle(trouve ? LegendeMoyenne(resultat) : QStringLiteral("Moyenne"));
    if (trouve) {
        const QStringList libelles = LibellesMoyennes(resultat);
        for (int i = 0; i < 7; ++i) {
            LblMoyenne_[i]->setText(libelles.at(i));
        }
    }
    LblResultat_->setVisible(!trouve);
    // When nothing is found, the averages are hidden and the red message is shown in their place.
    for (QLabel* l : LblMoyenne_) {
        l->setVisible(trouve);
    }
}

void FrmStat::RAZ() {
    // CboCircuit_ is not in this list, so the chosen circuit stays.
    for (QComboBox* c : {CboDepart_[0], CboDepart_[1], CboArrivee_[0], CboArrivee_[1], CboCasse_, CboPneu_,
                         CboPilote_, CboEcurie_, CboChampionnat_}) {
        c->setCurrentIndex(0);
    }
    LvwSelection_->clear();
    LvwResultat_->clear();
    // The chart empties with the list; the last answer is kept to compare the next one with.
    GrfMoyenne_->afficher(GraphiqueVide());
    CmdImage_->setEnabled(false);
    // Indexed 0 to 6, so LibellesRemisAZero must return at least seven labels.
    const QStringList libelles = LibellesRemisAZero();
    for (int i = 0; i < 7; ++i) {
        LblMoyenne_[i]->setText(libelles.at(i));
    }
}

}  // namespace bolidor
