#include "gui/trials/frm_visualisation.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/platform/invites.h"
#include "core/shell/contexte.h"
#include "core/trials/visualisation.h"
#include "gui/platform/sous_fenetre.h"
#include "gui/trials/colonnes.h"
#include "gui/web/frm_resultats_reseau.h"

namespace bolidor {

namespace {

// The widest text each column holds, so that no value is ever cut on the big screen.
const QStringList kModelesResultats = {QStringLiteral("999"), QString(),
                                       QStringLiteral("999"), QStringLiteral("99'99''99"),
                                       QStringLiteral("99"),  QStringLiteral("99"),
                                       QStringLiteral("99")};
const QStringList kModelesCoups = {QStringLiteral("999"), QStringLiteral("999")};

QTreeWidget* Liste(QWidget* parent, const QString& nom, const QStringList& colonnes) {
    auto* l = new QTreeWidget(parent);
    l->setObjectName(nom);
    l->setRootIsDecorated(false);
    l->setUniformRowHeights(true);
    l->setAllColumnsShowFocus(true);
    l->setHeaderLabels(colonnes);
    l->setSelectionMode(QAbstractItemView::NoSelection);
    l->setFocusPolicy(Qt::NoFocus);
    l->setAlternatingRowColors(true);
    l->header()->setSectionsClickable(false);
    l->header()->setStretchLastSection(false);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return l;
}

QLabel* Titre(QWidget* parent, const QString& nom, const QString& texte) {
    auto* l = new QLabel(texte, parent);
    l->setObjectName(nom);
    return l;
}

QTreeWidgetItem* LigneResultat(int position, const ResultatEssai& r) {
    auto* l = new QTreeWidgetItem(CellulesResultat(QString::number(position), r));
    l->setData(0, Qt::UserRole, QStringLiteral("P%1").arg(r.IDPilote));
    for (int i = 0; i < 7; ++i) {
        l->setTextAlignment(i, (i == 1 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
    }
    return l;
}

void Remplir(QTreeWidget* liste, const std::vector<LigneVisualisation>& lignes) {
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(lignes.size()));
    for (const LigneVisualisation& l : lignes) {
        items.append(LigneResultat(l.Classement, l.resultat));
    }
    liste->clear();
    liste->addTopLevelItems(items);
}

// Columns as wide as their heading or their widest value; the pilot's column takes the rest.
int Largeurs(QTreeWidget* liste, const QStringList& modeles) {
    const QFontMetrics valeurs(liste->font());
    const QFontMetrics titres(liste->header()->font());
    const int marge = valeurs.averageCharWidth();
    int total = 0;
    for (int i = 0; i < modeles.size(); ++i) {
        if (modeles.at(i).isEmpty()) {
            liste->header()->setSectionResizeMode(i, QHeaderView::Stretch);
            continue;
        }
        const int largeur = std::max(titres.horizontalAdvance(liste->headerItem()->text(i)),
                                     valeurs.horizontalAdvance(modeles.at(i))) +
                            marge;
        liste->header()->setSectionResizeMode(i, QHeaderView::Fixed);
        liste->setColumnWidth(i, largeur);
        total += largeur;
    }
    return total;
}

}  // namespace

FrmVisualisation::FrmVisualisation(Contexte& contexte, QWidget* parent)
    : QWidget(parent), contexte_(contexte) {
    setObjectName(QStringLiteral("FrmVisualisation"));
    setWindowTitle(QStringLiteral("Visualisation des résultats"));
    setFocusPolicy(Qt::StrongFocus);
    construire();
    TmrActualisation_ = new QTimer(this);
    TmrActualisation_->setObjectName(QStringLiteral("TmrActualisation"));
    TmrActualisation_->setInterval(30000);
    connect(TmrActualisation_, &QTimer::timeout, this, &FrmVisualisation::MiseAJour);
}

void FrmVisualisation::construire() {
    LblTitre_ = Titre(this, QStringLiteral("LblTitre"), QString());
    LblTitre_->setAlignment(Qt::AlignCenter);
    LblTitre_->setWordWrap(true);
    LblMeteo_ = Titre(this, QStringLiteral("LblMeteo"), QStringLiteral("Météo :"));
    LblMeteo_->setStyleSheet(QStringLiteral("color: #8b0000;"));
    LblClassementEssais_ =
        Titre(this, QStringLiteral("LblClassementEssais"), QStringLiteral("Classement de la séance"));
    LblClassementCoups_ = Titre(this, QStringLiteral("LblClassementCoups"),
                                QStringLiteral("Classement final du premier du coups :"));
    LblClassementCoups_->setWordWrap(true);
    LblClassementFinal_ =
        Titre(this, QStringLiteral("LblClassementFinal"), QStringLiteral("Classement final"));
    const QStringList colonnes = {QStringLiteral("Pilote"),   QStringLiteral("Total"),
                                  QStringLiteral("Temps"),    QStringLiteral("Coups"),
                                  QStringLiteral("Pénalité"), QStringLiteral("Erreur")};
    LvwEssais_ = Liste(this, QStringLiteral("LvwEssais"), QStringList{QStringLiteral("Class")} + colonnes);
    LvwEssaisTotal_ =
        Liste(this, QStringLiteral("LvwEssaisTotal"), QStringList{QStringLiteral("Classement")} + colonnes);
    LvwClassementCoups_ = Liste(this, QStringLiteral("LvwClassementCoups"),
                                {QStringLiteral("Total"), QStringLiteral("Classement")});

    auto* grille = new QGridLayout;
    grille->addWidget(LblClassementEssais_, 0, 0);
    grille->addWidget(LvwEssais_, 1, 0);
    grille->addWidget(LblClassementFinal_, 0, 1);
    grille->addWidget(LvwEssaisTotal_, 1, 1);
    grille->addWidget(LblClassementCoups_, 0, 2);
    grille->addWidget(LvwClassementCoups_, 1, 2);
    // While the results pages run, their QR code in the corner lets the room open them on a phone.
    LblQr_ = new QLabel(this);
    LblQr_->setObjectName(QStringLiteral("ImgQr"));
    grille->addWidget(LblQr_, 2, 2, Qt::AlignRight | Qt::AlignBottom);
    // and its address, for a phone that does not read QR codes.
    LblAdresseQr_ = new QLabel(this);
    LblAdresseQr_->setObjectName(QStringLiteral("LblAdresseQr"));
    grille->addWidget(LblAdresseQr_, 3, 2, Qt::AlignRight);
    grille->setColumnStretch(0, 1);
    grille->setColumnStretch(1, 1);
    grille->setRowStretch(1, 1);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(LblTitre_);
    principal->addWidget(LblMeteo_);
    principal->addLayout(grille, 1);
    ajusterPolices();
}

bool FrmVisualisation::activer() {
    if (fermee_) {
        return false;
    }
    if (enActivation_) {
        return true;
    }
    enActivation_ = true;
    const CleSeance cle = CleSeance::DuContexte(contexte_);
    LblTitre_->setText(
        TitreVisualisation(cle.Seance, NomCircuit(contexte_.base, cle.IDCircuit, cle.IDTournoi)));
    if (const std::optional<QString> meteo = MeteoVisualisation(contexte_.base, cle)) {
        LblMeteo_->setText(*meteo);
    }
    MiseAJour();
    const std::optional<int> periode = PeriodeActualisation(contexte_.base);
    if (!periode) {
        TmrActualisation_->stop();
        contexte_.invites->informer(
            QString(), QStringLiteral("il y a un problème sur le réglage du chronomètre!"), Icone::Aucune);
        enActivation_ = false;
        fermer();
        return false;
    }
    TmrActualisation_->start(*periode);
    enActivation_ = false;
    return true;
}

void FrmVisualisation::MiseAJour() {
    const DonneesVisualisation d = ChargerVisualisation(contexte_.base, CleSeance::DuContexte(contexte_));
    Remplir(LvwEssais_, d.seance);
    Remplir(LvwEssaisTotal_, d.final);
    QList<QTreeWidgetItem*> items;
    for (const LigneCoups& c : d.coups) {
        auto* l = new QTreeWidgetItem({TexteTotalEssai(c.Total), QString::number(c.Classement)});
        l->setData(0, Qt::UserRole, QStringLiteral("P%1").arg(c.IDPilote));
        l->setTextAlignment(0, Qt::AlignCenter);
        l->setTextAlignment(1, Qt::AlignCenter);
        items.append(l);
    }
    LvwClassementCoups_->clear();
    LvwClassementCoups_->addTopLevelItems(items);
    // Big enough to be scanned from the room: its modules grow with the window.
    const QPixmap qr = ImageCodeQr(contexte_.AdresseResultats, std::max(3, width() / 260));
    LblQr_->setPixmap(qr);
    LblQr_->setVisible(!qr.isNull());
    LblAdresseQr_->setText(contexte_.AdresseResultats);
    LblAdresseQr_->setVisible(!qr.isNull());
}

void FrmVisualisation::montrer() {
    if (auto* cadre = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (cadre->mdiArea() != nullptr) {
            cadre->mdiArea()->setActiveSubWindow(cadre);
        }
        return;
    }
    raise();
    activateWindow();
}

void FrmVisualisation::pleinEcran(QScreen* ecran) {
    if (auto* cadre = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        zone_ = cadre->mdiArea();
        setParent(nullptr);
        cadre->close();
    }
    setWindowFlags(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    detachee_ = true;
    if (ecran != nullptr) {
        setGeometry(ecran->geometry());
    }
    showFullScreen();
    raise();
    activateWindow();
}

void FrmVisualisation::quitterPleinEcran() {
    if (!detachee_) {
        return;
    }
    detachee_ = false;
    if (zone_ != nullptr) {
        hide();
        setWindowFlags(Qt::Widget);
        relieAuSousFenetre_ = false;
        QMdiSubWindow* sous = AjouterSousFenetre(zone_, this);
        show();
        sous->showMaximized();
        zone_->setActiveSubWindow(sous);
        return;
    }
    showNormal();
}

void FrmVisualisation::fermer() {
    // The window goes once; an activation queued meanwhile must not ask again.
    fermee_ = true;
    TmrActualisation_->stop();
    FermerCadre(this);
}

bool FrmVisualisation::event(QEvent* evenement) {
    if (evenement->type() == QEvent::WindowActivate && isVisible() && detachee_) {
        activer();
    }
    return QWidget::event(evenement);
}

void FrmVisualisation::showEvent(QShowEvent* evenement) {
    QWidget::showEvent(evenement);
    if (!relieAuSousFenetre_) {
        if (auto* sous = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            relieAuSousFenetre_ = true;
            connect(sous, &QMdiSubWindow::aboutToActivate, this, &FrmVisualisation::activer);
        }
    }
    // Outside the main window's frame, the first showing is the first activation.
    if (!TmrActualisation_->isActive()) {
        QTimer::singleShot(0, this, &FrmVisualisation::activer);
    }
}

void FrmVisualisation::resizeEvent(QResizeEvent* evenement) {
    QWidget::resizeEvent(evenement);
    ajusterPolices();
}

int FrmVisualisation::largeurNecessaire(int taille) const {
    QFont normale = font();
    normale.setPointSize(taille);
    QFont grasse = normale;
    grasse.setBold(true);
    const QFontMetrics valeurs(normale);
    const QFontMetrics titres(grasse);
    const auto liste = [&](const QTreeWidget* l, const QStringList& modeles) {
        int total = valeurs.horizontalAdvance(QStringLiteral("Turbo Zébulon"));  // a usual pseudonym
        for (int i = 0; i < modeles.size(); ++i) {
            if (!modeles.at(i).isEmpty()) {
                total += std::max(titres.horizontalAdvance(l->headerItem()->text(i)),
                                  valeurs.horizontalAdvance(modeles.at(i))) +
                         valeurs.averageCharWidth();
            }
        }
        return total + 24;  // frame and scroll bar
    };
    return 2 * liste(LvwEssais_, kModelesResultats) + liste(LvwClassementCoups_, kModelesCoups) + 40;
}

void FrmVisualisation::ajusterPolices() {
    // Type sized on the window's height, so that the full screen reads from the back of the room, and
    // made smaller until the three lists fit side by side.
    int base = std::clamp(height() / 40, 9, 40);
    while (base > 9 && largeurNecessaire(base) > width()) {
        --base;
    }
    QFont normale = font();
    normale.setPointSize(base);
    QFont grasse = normale;
    grasse.setBold(true);
    for (QTreeWidget* l : {LvwEssais_, LvwEssaisTotal_, LvwClassementCoups_}) {
        l->setFont(normale);
        l->header()->setFont(grasse);
    }
    QFont titre = grasse;
    titre.setPointSize(base * 2);
    LblTitre_->setFont(titre);
    QFont meteo = grasse;
    meteo.setPointSize(base * 3 / 2);
    LblMeteo_->setFont(meteo);
    for (QLabel* l : {LblClassementEssais_, LblClassementFinal_, LblClassementCoups_, LblAdresseQr_}) {
        l->setFont(grasse);
    }
    Largeurs(LvwEssais_, kModelesResultats);
    Largeurs(LvwEssaisTotal_, kModelesResultats);
    const int coups = Largeurs(LvwClassementCoups_, kModelesCoups);
    LvwClassementCoups_->setFixedWidth(coups + LvwClassementCoups_->frameWidth() * 2 +
                                       LvwClassementCoups_->verticalScrollBar()->sizeHint().width());
}

void FrmVisualisation::contextMenuEvent(QContextMenuEvent* evenement) {
    QMenu menu(this);
    const QList<QScreen*> ecrans = QGuiApplication::screens();
    for (int i = 0; i < ecrans.size(); ++i) {
        QScreen* ecran = ecrans.at(i);
        menu.addAction(ecrans.size() == 1
                           ? QStringLiteral("Plein écran\tF11")
                           : QStringLiteral("Plein écran sur l'écran %1 (%2)").arg(i + 1).arg(ecran->name()),
                       this, [this, ecran] { pleinEcran(ecran); });
    }
    if (detachee_) {
        menu.addSeparator();
        menu.addAction(QStringLiteral("Revenir dans la fenêtre du tournoi\tÉchap"), this,
                       &FrmVisualisation::quitterPleinEcran);
    }
    menu.exec(evenement->globalPos());
}

void FrmVisualisation::keyPressEvent(QKeyEvent* evenement) {
    if (evenement->key() == Qt::Key_F11) {
        if (detachee_) {
            quitterPleinEcran();
        } else {
            // The screen the display is on; another one is chosen from the context menu.
            pleinEcran(screen());
        }
        return;
    }
    if (evenement->key() == Qt::Key_Escape && detachee_) {
        quitterPleinEcran();
        return;
    }
    QWidget::keyPressEvent(evenement);
}

}  // namespace bolidor
