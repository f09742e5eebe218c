#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace bolidor {

class Invites;

// The key of the "Option" section that asks for a PDF beside every document opened ("1" or "0").
inline const QString kClePdf = QStringLiteral("PDF");

bool PdfDemande(const QString& cheminIni);
bool EcrirePdfDemande(const QString& cheminIni, bool demande);

// The LibreOffice program that converts: the one BOLIDOR_CONVERTISSEUR_PDF names when set, else soffice
// from the PATH; "" when there is none.
QString ProgrammeConversionPdf();

// The PDF made beside a document: same folder and name.
QString CheminPdf(const QString& document);

// Converts documents to PDF in the background, one at a time, so that the desk never waits for
// LibreOffice. Each conversion runs in a profile of its own, so that a LibreOffice the user has open does
// not take the request. A failure, or a missing LibreOffice, is told once for the converter's life; the
// document itself stays as it was.
class ConvertisseurPdf : public QObject {
    Q_OBJECT
  public:
    // programme "" looks the program up at each conversion.
    explicit ConvertisseurPdf(QString programme = {}, QObject* parent = nullptr);
    ~ConvertisseurPdf() override;

    // The program's one converter, living as long as the application object.
    static ConvertisseurPdf& commun();

    // The prompts to use when a conversion ends: those of that moment, since a window may lend its own
    // for a while.
    using SourceInvites = std::function<Invites&()>;

    // Queues the document and returns at once. With ouvrir, the PDF is opened once made (the document
    // itself when the PDF could not be made). The prompts tell the failure and open the result.
    void convertir(const QString& document, SourceInvites invites, bool ouvrir);

    bool occupe() const { return courant_.has_value(); }
    std::size_t enAttente() const { return attente_.size(); }

    // A conversion that takes longer is stopped and counts as failed.
    void setDelaiMax(int millisecondes) { delai_.setInterval(millisecondes); }

  signals:
    void termine(const QString& document, const QString& pdf, bool reussi);

  private:
    struct Travail {
        QString document;
        SourceInvites invites;
        bool ouvrir = false;
    };

    void suivant();
    void lancer(const QString& programme);
    void fin(bool reussi, const QString& detail);
    void signalerEchec(Invites& invites, const QString& texte);

    QString programme_;
    std::deque<Travail> attente_;
    std::optional<Travail> courant_;
    QProcess* process_ = nullptr;
    QTimer delai_;
    std::unique_ptr<QTemporaryDir> profil_;
    bool echecSignale_ = false;
};

}  // namespace bolidor
