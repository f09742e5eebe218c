#include "gui/trials/frm_visualisation.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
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

// The type of the lists, in pixels: from the smallest that a small window needs, to the largest a
// room's screen can take.
constexpr int kTailleMin = 8;
constexpr int kTailleMax = 72;
// Up to this size the lines that do not all fit scroll, rather than the type growing smaller still.
constexpr int kTailleLisible = 14;
// The least of a pseudonym that every size keeps in view, ten characters, before the number columns
// give way; a longer one may elide rather than make the type smaller than nine tenths of what the room
// could read, and beyond kNomLong characters it always may.
const QString kPiloteCourt = QStringLiteral("Turbo Zébu");
constexpr int kNomLong = 20;
constexpr int kColonnePilote = 1;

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
    l->setTextElideMode(Qt::ElideRight);
    l->header()->setSectionsClickable(false);
    l->header()->setStretchLastSection(false);
    l->header()->setMinimumSectionSize(1);
    l->header()->setTextElideMode(Qt::ElideRight);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // As narrow as the window asks: the type, not the list, gives way.
    l->setMinimumWidth(40);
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
        l->setTextAlignment(i, (i == kColonnePilote ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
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

QFont Police(QFont police, int pixels, bool gras) {
    police.setPixelSize(std::max(1, pixels));
    police.setBold(gras);
    return police;
}

// Room on each side of a cell's text, as the style draws it, and a little air.
int MargeCellule(const QFontMetrics& valeurs) {
    return valeurs.averageCharWidth() / 2 + 6;
}

// What a list takes beside its columns: its frame and the vertical scroll bar, kept free in case the
// lines do not all fit.
int Cadre(const QTreeWidget* liste) {
    return 2 * liste->frameWidth() + liste->verticalScrollBar()->sizeHint().width();
}

// Number columns as wide as their heading or their widest value; the pilot's column (if any) takes
// the rest. Returns the width of the number columns.
int LargeursChiffres(QTreeWidget* liste, int colonnePilote) {
    const QFontMetrics valeurs(liste->font());
    const QFontMetrics titres(liste->header()->font());
    int total = 0;
    for (int i = 0; i < liste->columnCount(); ++i) {
        if (i == colonnePilote) {
            liste->header()->setSectionResizeMode(i, QHeaderView::Stretch);
            continue;
        }
        int largeur = titres.horizontalAdvance(liste->headerItem()->text(i));
        for (int r = 0; r < liste->topLevelItemCount(); ++r) {
            largeur = std::max(largeur, valeurs.horizontalAdvance(liste->topLevelItem(r)->text(i)));
        }
        largeur += MargeCellule(valeurs);
        liste->header()->setSectionResizeMode(i, QHeaderView::Fixed);
        liste->setColumnWidth(i, largeur);
        total += largeur;
    }
    return total;
}

// In a list too narrow for every column at the smallest type, the pilot's column keeps its ten
// characters and the number columns share what is left, their headings elided.
void SerrerColonnes(QTreeWidget* liste, int colonnePilote, int largeurPilote) {
    const int place = liste->width() - Cadre(liste);
    int chiffres = 0;
    for (int i = 0; i < liste->columnCount(); ++i) {
        chiffres += i == colonnePilote ? 0 : liste->columnWidth(i);
    }
    if (chiffres + largeurPilote <= place || chiffres <= 0) {
        return;
    }
    const int pilote = std::min(largeurPilote, place);
    const double part = static_cast<double>(std::max(0, place - pilote)) / chiffres;
    liste->header()->setSectionResizeMode(colonnePilote, QHeaderView::Fixed);
    liste->setColumnWidth(colonnePilote, pilote);
    for (int i = 0; i < liste->columnCount(); ++i) {
        if (i != colonnePilote) {
            liste->setColumnWidth(i, std::max(1, static_cast<int>(liste->columnWidth(i) * part)));
        }
    }
}

int HauteurLigne(const QTreeWidget* liste) {
    if (liste->topLevelItemCount() > 0) {
        return liste->sizeHintForRow(0);
    }
    return QFontMetrics(liste->font()).height() + 6;
}

// The longest pseudonym the lists show, cut at kNomLong characters.
QString NomLePlusLong(const std::vector<QTreeWidget*>& listes) {
    QString nom;
    for (const QTreeWidget* l : listes) {
        for (int r = 0; r < l->topLevelItemCount(); ++r) {
            const QString n = l->topLevelItem(r)->text(kColonnePilote).left(kNomLong);
            if (n.size() > nom.size()) {
                nom = n;
            }
        }
    }
    return nom;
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
    // On a server, a result saved at another desk reaches the room's screen at once, not at the next tick.
    connect(&contexte_.avis, &AvisServeur::changement, this, &FrmVisualisation::actualiser);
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

    // Three columns side by side over the whole height: the two rankings share the width, the table of
    // totals keeps what it needs, with the results pages' QR code under it.
    auto* seance = new QVBoxLayout;
    seance->addWidget(LblClassementEssais_);
    seance->addWidget(LvwEssais_, 1);
    auto* circuit = new QVBoxLayout;
    circuit->addWidget(LblClassementFinal_);
    circuit->addWidget(LvwEssaisTotal_, 1);
    auto* coups = new QVBoxLayout;
    coups->addWidget(LblClassementCoups_);
    coups->addWidget(LvwClassementCoups_, 1);
    // While the results pages run, their QR code lets the room open them on a phone,
    LblQr_ = new QLabel(this);
    LblQr_->setObjectName(QStringLiteral("ImgQr"));
    coups->addWidget(LblQr_, 0, Qt::AlignHCenter | Qt::AlignBottom);
    // and its address, for a phone that does not read QR codes.
    LblAdresseQr_ = new QLabel(this);
    LblAdresseQr_->setObjectName(QStringLiteral("LblAdresseQr"));
    LblAdresseQr_->setWordWrap(true);
    LblAdresseQr_->setAlignment(Qt::AlignHCenter);
    coups->addWidget(LblAdresseQr_);
    auto* cote = new QHBoxLayout;
    cote->addLayout(seance, 1);
    cote->addLayout(circuit, 1);
    cote->addLayout(coups, 0);

    auto* principal = new QVBoxLayout(this);
    // The type is chosen for the size, never the size for the type: a small window stays small.
    principal->setSizeConstraint(QLayout::SetNoConstraint);
    // Narrow margins: the width goes to the lists.
    principal->setContentsMargins(6, 4, 6, 4);
    principal->setSpacing(4);
    cote->setSpacing(6);
    // Full screen within reach of the mouse, beside the weather; the room's screen does not show it.
    CmdPleinEcran_ = new QPushButton(QStringLiteral("Plein écran"), this);
    CmdPleinEcran_->setObjectName(QStringLiteral("CmdPleinEcran"));
    CmdPleinEcran_->setToolTip(
        QStringLiteral("Afficher les résultats sur tout l'écran (F11) ; Échap pour revenir."));
    CmdPleinEcran_->setFocusPolicy(Qt::NoFocus);
    connect(CmdPleinEcran_, &QPushButton::clicked, this, &FrmVisualisation::basculerPleinEcran);
    auto* meteo = new QHBoxLayout;
    meteo->addWidget(LblMeteo_, 1);
    meteo->addWidget(CmdPleinEcran_, 0, Qt::AlignRight | Qt::AlignVCenter);
    principal->addWidget(LblTitre_);
    principal->addLayout(meteo);
    principal->addLayout(cote, 1);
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
    // With one session the circuit's ranking is the session's: one list, twice the room for it.
    uneSeance_ = d.uneSeance;
    LblClassementFinal_->setVisible(!uneSeance_);
    LvwEssaisTotal_->setVisible(!uneSeance_);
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
    LblAdresseQr_->setText(contexte_.AdresseResultats);
    LblAdresseQr_->setVisible(!contexte_.AdresseResultats.isEmpty());
    // New lines or wider values: the type is chosen again for them (and the QR code for what is left).
    ajusterPolices();
}

void FrmVisualisation::actualiser() {
    // Not before the first activation (its period is read there), nor once closing.
    if (fermee_ || enActivation_ || !TmrActualisation_->isActive()) {
        return;
    }
    if (const std::optional<QString> meteo =
            MeteoVisualisation(contexte_.base, CleSeance::DuContexte(contexte_))) {
        LblMeteo_->setText(*meteo);
    }
    MiseAJour();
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
    CmdPleinEcran_->hide();
    if (ecran != nullptr) {
        setGeometry(ecran->geometry());
    }
    showFullScreen();
    raise();
    activateWindow();
}

void FrmVisualisation::basculerPleinEcran() {
    if (detachee_) {
        quitterPleinEcran();
    } else {
        // The screen the display is on; another one is chosen from the context menu.
        pleinEcran(screen());
    }
}

void FrmVisualisation::quitterPleinEcran() {
    if (!detachee_) {
        return;
    }
    detachee_ = false;
    CmdPleinEcran_->show();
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

std::vector<QTreeWidget*> FrmVisualisation::classements() const {
    if (uneSeance_) {
        return {LvwEssais_};
    }
    return {LvwEssais_, LvwEssaisTotal_};
}

std::vector<QTreeWidget*> FrmVisualisation::listes() const {
    std::vector<QTreeWidget*> l = classements();
    l.push_back(LvwClassementCoups_);
    return l;
}

void FrmVisualisation::appliquerTaille(int pixels) {
    taille_ = pixels;
    const QFont normale = Police(font(), pixels, false);
    // Headings a little smaller, so that "Classement" does not widen a column of small numbers.
    const QFont titres = Police(font(), std::max(kTailleMin, pixels * 3 / 4), true);
    for (QTreeWidget* l : {LvwEssais_, LvwEssaisTotal_, LvwClassementCoups_}) {
        l->setFont(normale);
        l->header()->setFont(titres);
    }
    LblTitre_->setFont(Police(font(), pixels * 8 / 5, true));
    LblMeteo_->setFont(Police(font(), pixels * 5 / 4, true));
    for (QLabel* l : {LblClassementEssais_, LblClassementFinal_}) {
        l->setFont(Police(font(), pixels, true));
    }
    // Its long caption wraps in a narrow column: a smaller type keeps it to a few lines.
    LblClassementCoups_->setFont(Police(font(), std::max(kTailleMin, pixels * 3 / 4), true));
    LblAdresseQr_->setFont(Police(font(), std::max(kTailleMin, pixels * 3 / 4), true));
    const int seance = LargeursChiffres(LvwEssais_, kColonnePilote);
    const int circuit = LargeursChiffres(LvwEssaisTotal_, kColonnePilote);
    LvwClassementCoups_->setFixedWidth(LargeursChiffres(LvwClassementCoups_, -1) +
                                       Cadre(LvwClassementCoups_));
    // The two rankings share the width in proportion to what each needs, so that their pilot columns
    // come out alike whichever has the wider numbers ("Classement" heads the circuit's).
    if (auto* cote = qobject_cast<QBoxLayout*>(layout()->itemAt(2)->layout())) {
        const int pilote = QFontMetrics(normale).horizontalAdvance(kPiloteCourt) * 2;
        cote->setStretch(0, seance + pilote);
        cote->setStretch(1, uneSeance_ ? 0 : circuit + pilote);
    }
}

bool FrmVisualisation::tient(int lignes, int largeurPilote) const {
    layout()->activate();
    // The table of totals, on the right, inside the window.
    if (LvwClassementCoups_->geometry().right() >= width()) {
        return false;
    }
    for (const QTreeWidget* l : classements()) {
        int chiffres = 0;
        for (int i = 0; i < l->columnCount(); ++i) {
            chiffres += i == kColonnePilote ? 0 : l->columnWidth(i);
        }
        if (chiffres + largeurPilote + Cadre(l) > l->width()) {
            return false;
        }
    }
    if (taille_ <= kTailleLisible) {
        return true;
    }
    // Each list shows all its own lines (the totals table often has fewer than the rankings).
    for (const QTreeWidget* l : listes()) {
        const int n = std::max(1, std::min(lignes, l->topLevelItemCount()));
        const int hauteur = l->header()->sizeHint().height() + n * HauteurLigne(l) + 2 * l->frameWidth();
        if (hauteur > l->height()) {
            return false;
        }
    }
    return true;
}

int FrmVisualisation::plusGrandeTaille(int lignes, const QString& pilote) {
    int bas = kTailleMin;
    int haut = kTailleMax;
    while (bas < haut) {
        const int milieu = (bas + haut + 1) / 2;
        appliquerTaille(milieu);
        const QFontMetrics valeurs(LvwEssais_->font());
        if (tient(lignes, valeurs.horizontalAdvance(pilote) + MargeCellule(valeurs))) {
            bas = milieu;
        } else {
            haut = milieu - 1;
        }
    }
    return bas;
}

void FrmVisualisation::ajusterPolices() {
    // The type grows with the window until the lines fill its height, so that the full screen reads
    // from the back of the room, as long as every column stays in view; the pilot's column takes the
    // rest, and a long pseudonym elides before the type gets much smaller.
    if (enAjustement_ || layout() == nullptr) {
        return;
    }
    enAjustement_ = true;
    // The QR code takes what the type leaves under the totals, never the type's room.
    LblQr_->clear();
    LblQr_->hide();
    int lignes = 1;
    for (const QTreeWidget* l : listes()) {
        lignes = std::max(lignes, l->topLevelItemCount());
    }
    const int court = plusGrandeTaille(lignes, kPiloteCourt);
    int taille = court;
    const QString nom = NomLePlusLong(classements());
    if (nom.size() > kPiloteCourt.size()) {
        taille = std::max(plusGrandeTaille(lignes, nom), court * 9 / 10);
    }
    appliquerTaille(taille);
    // Laid out at once for the size chosen, not left as the last size tried.
    layout()->activate();
    const QFontMetrics valeurs(LvwEssais_->font());
    for (QTreeWidget* l : classements()) {
        SerrerColonnes(l, kColonnePilote, valeurs.horizontalAdvance(kPiloteCourt) + MargeCellule(valeurs));
    }
    placerCodeQr();
    enAjustement_ = false;
}

void FrmVisualisation::placerCodeQr() {
    const QPixmap unite = ImageCodeQr(contexte_.AdresseResultats, 1);
    if (unite.isNull()) {
        return;
    }
    // The room under the totals table's lines, and the column's width (a little more is allowed).
    const QTreeWidget* l = LvwClassementCoups_;
    const int occupe = l->header()->sizeHint().height() +
                       std::max(1, l->topLevelItemCount()) * HauteurLigne(l) + 2 * l->frameWidth();
    const int reste = l->height() - occupe - layout()->spacing();
    const int module =
        std::min({reste / unite.height(), (l->width() * 3 / 2) / unite.width(), width() / 260});
    // Below two pixels a module cannot be read by a phone: the address under it is still there.
    if (module < 2) {
        return;
    }
    LblQr_->setPixmap(ImageCodeQr(contexte_.AdresseResultats, module));
    LblQr_->show();
    layout()->activate();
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
        basculerPleinEcran();
        return;
    }
    if (evenement->key() == Qt::Key_Escape && detachee_) {
        quitterPleinEcran();
        return;
    }
    QWidget::keyPressEvent(evenement);
}

}  // namespace bolidor
