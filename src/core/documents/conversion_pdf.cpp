/*
 * Turns saved Word documents into PDF by running LibreOffice in the background, one document at a
 * time, and keeps the PDF option in the settings file. convertir queues a job and schedules
 * suivant, which takes the next job, finds the program and calls lancer. lancer starts the
 * process; its finish, its failure to start or a kill by the timer leads to fin. fin reports a
 * failure, optionally opens the result, emits termine and moves on to the next job. The shared
 * instance returned by commun is parented to the application object.
 */
#include "core/documents/conversion_pdf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QUrl>

#include "core/platform/ini_file.h"
#include "core/platform/invites.h"
#include "core/shell/chemins.h"

namespace bolidor {

namespace {

// The timer interval in milliseconds before a running conversion is killed; 120000 ms is two
// minutes.
constexpr int kDelaiParDefaut = 120000;

}  // namespace

// True only when the trimmed value is exactly "1"; any other value, "0" included, counts as not
// asked.
bool PdfDemande(const QString& cheminIni) {
    return IniFile(cheminIni).lire(kSectionOption, kClePdf).trimmed() == QStringLiteral("1");
}

bool EcrirePdfDemande(const QString& cheminIni, bool demande) {
    return IniFile(cheminIni).ecrire(kSectionOption, kClePdf,
                                     demande ? QStringLiteral("1") : QStringLiteral("0"));
}

// An executable named in BOLIDOR_CONVERTISSEUR_PDF takes priority. If that variable is set but not
// executable, the result is empty and the PATH is not searched. Otherwise soffice is looked up on
// PATH, then libreoffice.
QString ProgrammeConversionPdf() {
    const QString impose = qEnvironmentVariable("BOLIDOR_CONVERTISSEUR_PDF");
    if (!impose.isEmpty()) {
        return QFileInfo(impose).isExecutable() ? impose : QString();
    }
    QString programme = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (programme.isEmpty()) {
        programme = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    }
    return programme;
}

// Same folder and complete base name with .pdf, which is where --outdir places the output:
// "a/rapport.v2.docx" gives "a/rapport.v2.pdf" with native separators.
QString CheminPdf(const QString& document) {
    const QFileInfo info(document);
    return QDir::toNativeSeparators(info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf")));
}

ConvertisseurPdf::ConvertisseurPdf(QString programme, QObject* parent)
    : QObject(parent), programme_(std::move(programme)) {
    delai_.setSingleShot(true);
    delai_.setInterval(kDelaiParDefaut);
    // The timeout only kills the process. The finished signal that follows ends the job through
    // fin, which reports the failure.
    connect(&delai_, &QTimer::timeout, this, [this] {
        if (process_ != nullptr) {
            process_->kill();
        }
    });
}

ConvertisseurPdf::~ConvertisseurPdf() {
    // A conversion still running when the program closes is stopped, not waited for.
    if (process_ != nullptr) {
        process_->disconnect(this);
        process_->kill();
        process_->waitForFinished(2000);
    }
}

// Held through QPointer, so a new instance is made if the old one was destroyed. It is built with
// an empty programme, so the program is searched for again for each job.
ConvertisseurPdf& ConvertisseurPdf::commun() {
    static QPointer<ConvertisseurPdf> convertisseur;
    if (convertisseur.isNull()) {
        convertisseur = new ConvertisseurPdf({}, QCoreApplication::instance());
    }
    return *convertisseur;
}

void ConvertisseurPdf::convertir(const QString& document, SourceInvites invites, bool ouvrir) {
    attente_.push_back({document, std::move(invites), ouvrir});
    if (!occupe()) {
        // Started from the event loop, so that the caller returns first whatever happens.
        QTimer::singleShot(0, this, &ConvertisseurPdf::suivant);
    }
}

// Does nothing while occupe() is true or the queue is empty. A missing program fails the job at
// once through fin, which calls suivant again, so the rest of the queue drains one job at a time.
void ConvertisseurPdf::suivant() {
    if (occupe() || attente_.empty()) {
        return;
    }
    courant_ = attente_.front();
    attente_.pop_front();
    const QString programme = programme_.isEmpty() ? ProgrammeConversionPdf() : programme_;
    if (programme.isEmpty()) {
        signalerEchec(courant_->invites(),
                      QStringLiteral("LibreOffice n'est pas installé : les documents restent "
                                     "en Word, sans PDF."));
        fin(false, {});
        return;
    }
    lancer(programme);
}

void ConvertisseurPdf::lancer(const QString& programme) {
    // One temporary LibreOffice profile is made on first use and reused for later conversions;
    // -env:UserInstallation points the process at it.
    if (!profil_) {
        profil_ =
            std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("bolidor-pdf-XXXXXX")));
    }
    const QString pdf = CheminPdf(courant_->document);
    // An older PDF left there would pass for this one.
    QFile::remove(pdf);
    process_ = new QProcess(this);
    process_->setProcessChannelMode(QProcess::MergedChannels);
    // Success needs a normal exit with code 0 and the PDF file present. The merged output of the
    // process is passed on as the detail.
    connect(process_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus statut) {
        const QString sortie = QString::fromLocal8Bit(process_->readAll()).trimmed();
        fin(statut == QProcess::NormalExit && code == 0 && QFileInfo::exists(CheminPdf(courant_->document)),
            sortie);
    });
    // Only FailedToStart ends the job here; other errors are left to the finished handler.
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError erreur) {
        if (erreur == QProcess::FailedToStart) {
            fin(false, process_->errorString());
        }
    });
    const QStringList arguments{
        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profil_->path()).toString(),
        QStringLiteral("--headless"),
        QStringLiteral("--norestore"),
        QStringLiteral("--convert-to"),
        QStringLiteral("pdf"),
        QStringLiteral("--outdir"),
        QFileInfo(courant_->document).absolutePath(),
        courant_->document};
    delai_.start();
    process_->start(programme, arguments);
}

// Disconnects the process before deleteLater so that no late signal reaches fin again. The job is
// copied out and courant_ is cleared before reporting, and suivant runs last to start the next
// queued job.
void ConvertisseurPdf::fin(bool reussi, const QString& detail) {
    delai_.stop();
    if (process_ != nullptr) {
        process_->disconnect(this);
        process_->deleteLater();
        process_ = nullptr;
    }
    const Travail travail = *courant_;
    courant_.reset();
    const QString pdf = CheminPdf(travail.document);
    // After a missing LibreOffice, told already, this adds nothing: only the first failure is told.
    if (!reussi) {
        QString texte = QStringLiteral("Le PDF de ") + QFileInfo(travail.document).fileName() +
                        QStringLiteral(" n'a pas pu être produit ; le document Word reste dans ") +
                        QDir::toNativeSeparators(QFileInfo(travail.document).absolutePath()) +
                        QStringLiteral(".");
        if (!detail.isEmpty()) {
            texte += QStringLiteral("\n\n") + detail.left(400);
        }
        signalerEchec(travail.invites(), texte);
    }
    if (travail.ouvrir) {
        // Opens the PDF on success and the Word document otherwise.
        travail.invites().ouvrirDocument(reussi ? pdf : travail.document);
    }
    // termine carries an empty PDF path when the conversion failed.
    emit termine(travail.document, reussi ? pdf : QString(), reussi);
    suivant();
}

// echecSignale_ is set on the first call, so every later failure is passed over silently.
void ConvertisseurPdf::signalerEchec(Invites& invites, const QString& texte) {
    if (echecSignale_) {
        return;
    }
    echecSignale_ = true;
    invites.informer(QStringLiteral("PDF"), texte, Icone::Exclamation);
}

}  // namespace bolidor
