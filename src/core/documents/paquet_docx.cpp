/*
 * Loads a Word package from zip bytes into a map from part name to bytes with libzip, and writes
 * the map back out as a new archive in memory. lire refuses more than kEntreesMax entries. It
 * checks each entry's stated size against its cap before inflating it, then counts the bytes
 * actually inflated against that cap and against a cap on the whole archive. Callers then read,
 * replace or remove parts by name, and ecrire stores [Content_Types].xml first and the others in
 * the map's name order. partiePrincipale, Relations and Resoudre turn relationship targets into
 * part names.
 */
#include "core/documents/paquet_docx.h"

#include <zip.h>

#include <QFileInfo>
#include <memory>
#include <vector>

#include "core/documents/xml_docx.h"

namespace bolidor {

namespace {

// Limits that keep a hostile archive (a "zip bomb") from exhausting the memory.
constexpr zip_int64_t kEntreesMax = 20000;
// Per-part cap for pictures, fonts and other non-XML parts (256 MiB); the next line caps all
// inflated bytes of one archive together (512 MiB).
constexpr qsizetype kTaillePartieMax = qsizetype(256) * 1024 * 1024;
constexpr qsizetype kTailleTotaleMax = qsizetype(512) * 1024 * 1024;

// Compared by ecrire to store this part ahead of every other.
const QString kTypesContenu = QStringLiteral("[Content_Types].xml");

// The XML parts are parsed and copied for every record: they get the merge's tighter limit, pictures
// and fonts only the archive's.
qsizetype TailleMaxDe(const QString& nom) {
    // Names ending in .xml or .rels, in any case, get kTailleXmlMax (64 MiB): "word/document.xml"
    // is capped at 64 MiB, "word/media/a.png" at 256 MiB.
    return nom.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive) ||
                   nom.endsWith(QStringLiteral(".rels"), Qt::CaseInsensitive)
               ? kTailleXmlMax
               : kTaillePartieMax;
}

// Sizes are shown in whole MiB, rounded down, so an XML part of 64 MiB plus a few bytes reads "64
// Mo, pour 64 Mo au plus".
QString TropGrand(const QString& nom, zip_uint64_t taille) {
    return QStringLiteral("l'élément %1 de l'archive est trop grand (%2 Mo, pour %3 Mo au plus)")
        .arg(nom)
        .arg(taille / (1024 * 1024))
        .arg(TailleMaxDe(nom) / (1024 * 1024));
}

QString TexteErreurZip(zip_error_t* erreur) {
    return QString::fromLocal8Bit(zip_error_strerror(erreur));
}

}  // namespace

// Parts of an earlier read are dropped first. erreur must not be null: every failure writes a
// French reason through it.
bool PaquetDocx::lire(const QByteArray& octets, QString* erreur) {
    parties_.clear();
    zip_error_t ze;
    zip_error_init(&ze);
    if (octets.isEmpty()) {
        *erreur = QStringLiteral("le fichier est vide");
        return false;
    }
    // Reads straight from octets (freep 0: libzip does not free them), which stay alive for the
    // whole call.
    zip_source_t* source = zip_source_buffer_create(octets.constData(), zip_uint64_t(octets.size()), 0, &ze);
    if (source == nullptr) {
        *erreur = TexteErreurZip(&ze);
        zip_error_fini(&ze);
        return false;
    }
    // When opening fails the source is still the caller's, hence the free below; once opened, the
    // archive owns it.
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &ze);
    if (archive == nullptr) {
        zip_source_free(source);
        *erreur = QStringLiteral("ce n'est pas une archive zip lisible (%1)").arg(TexteErreurZip(&ze));
        zip_error_fini(&ze);
        return false;
    }
    zip_error_fini(&ze);
    // zip_discard closes the read-only archive without writing and releases its source, on every
    // return below.
    const std::unique_ptr<zip_t, decltype(&zip_discard)> garde(archive, &zip_discard);

    // A negative count is libzip's error value.
    const zip_int64_t nombre = zip_get_num_entries(archive, 0);
    if (nombre < 0 || nombre > kEntreesMax) {
        *erreur = QStringLiteral("l'archive contient trop d'éléments");
        return false;
    }
    qsizetype total = 0;
    // One 64 KiB buffer serves every entry.
    std::vector<char> tampon(64 * 1024);
    for (zip_int64_t i = 0; i < nombre; ++i) {
        // With ZIP_FL_ENC_GUESS libzip returns the name converted to UTF-8.
        const char* nomBrut = zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (nomBrut == nullptr) {
            continue;
        }
        const QString nom = QString::fromUtf8(nomBrut);
        // Folder entries, nameless entries and a second entry of the same name are skipped, so the
        // first entry of a name wins.
        if (nom.isEmpty() || nom.endsWith(u'/') || parties_.count(nom) != 0) {
            continue;
        }
        // Its size as the archive states it refuses a "zip bomb" before anything is inflated; the
        // reading below still stops at the limit, should the stated size lie.
        const qsizetype limite = TailleMaxDe(nom);
        zip_stat_t etat;
        zip_stat_init(&etat);
        // Only checked when libzip could stat the entry and knows its size; otherwise the read
        // loop alone enforces the cap.
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &etat) == 0 && (etat.valid & ZIP_STAT_SIZE) != 0 &&
            etat.size > zip_uint64_t(limite)) {
            *erreur = TropGrand(nom, etat.size);
            return false;
        }
        zip_file_t* fichier = zip_fopen_index(archive, zip_uint64_t(i), 0);
        if (fichier == nullptr) {
            *erreur = QStringLiteral("l'élément %1 de l'archive est illisible").arg(nom);
            return false;
        }
        QByteArray contenu;
        bool ok = true;
        for (;;) {
            // A negative count is a read error, zero the end of the entry.
            const zip_int64_t lu = zip_fread(fichier, tampon.data(), tampon.size());
            if (lu < 0) {
                ok = false;
                break;
            }
            if (lu == 0) {
                break;
            }
            contenu.append(tampon.data(), qsizetype(lu));
            total += qsizetype(lu);
            // Checked after each chunk, so a part may pass its cap by less than one buffer before
            // it is refused; total sums the bytes of every part read so far, and the whole archive
            // fails beyond 512 MiB.
            if (contenu.size() > limite || total > kTailleTotaleMax) {
                ok = false;
                break;
            }
        }
        zip_fclose(fichier);
        if (!ok) {
            *erreur = QStringLiteral("l'élément %1 de l'archive est illisible ou trop grand").arg(nom);
            return false;
        }
        parties_.emplace(nom, std::move(contenu));
    }
    return true;
}

// Builds the archive in a growable in-memory source, then copies the finished bytes back out of
// it. erreur must not be null.
QByteArray PaquetDocx::ecrire(QString* erreur) const {
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* destination = zip_source_buffer_create(nullptr, 0, 0, &ze);
    if (destination == nullptr) {
        *erreur = TexteErreurZip(&ze);
        zip_error_fini(&ze);
        return {};
    }
    // ZIP_TRUNCATE starts from an empty archive.
    zip_t* archive = zip_open_from_source(destination, ZIP_TRUNCATE, &ze);
    if (archive == nullptr) {
        *erreur = TexteErreurZip(&ze);
        zip_error_fini(&ze);
        zip_source_free(destination);
        return {};
    }
    zip_error_fini(&ze);
    // The buffer source must outlive zip_close to be read back.
    zip_source_keep(destination);

    // Word and other readers expect the content types first.
    std::vector<const std::pair<const QString, QByteArray>*> ordre;
    // Pointers into parties_ give the writing order without copying any bytes: the content types
    // first when present, then every other part in name order.
    if (auto it = parties_.find(kTypesContenu); it != parties_.end()) {
        ordre.push_back(&*it);
    }
    for (const auto& p : parties_) {
        if (p.first != kTypesContenu) {
            ordre.push_back(&p);
        }
    }
    bool ok = true;
    for (const auto* p : ordre) {
        // The parts' bytes live in this object until zip_close below.
        zip_source_t* s =
            zip_source_buffer(archive, p->second.constData(), zip_uint64_t(p->second.size()), 0);
        const QByteArray nom = p->first.toUtf8();
        if (s == nullptr) {
            ok = false;
            break;
        }
        // Names are unique in the map, so ZIP_FL_OVERWRITE never replaces an entry added here; a
        // source that zip_file_add refuses is still the caller's to free.
        if (zip_file_add(archive, nom.constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(s);
            ok = false;
            break;
        }
    }
    if (!ok) {
        *erreur = QString::fromLocal8Bit(zip_strerror(archive));
        // zip_discard releases the archive and the sources added to it; destination survives
        // through zip_source_keep and is freed on its own.
        zip_discard(archive);
        zip_source_free(destination);
        return {};
    }
    // zip_close is where the parts are compressed and written into destination.
    if (zip_close(archive) < 0) {
        *erreur = QString::fromLocal8Bit(zip_strerror(archive));
        zip_discard(archive);
        zip_source_free(destination);
        return {};
    }
    QByteArray resultat;
    zip_stat_t st;
    // The finished archive is read back whole: stat gives its size, and a short read empties the
    // result so that it counts as a failure.
    if (zip_source_stat(destination, &st) == 0 && zip_source_open(destination) == 0) {
        resultat.resize(qsizetype(st.size));
        const zip_int64_t lu = zip_source_read(destination, resultat.data(), st.size);
        zip_source_close(destination);
        if (lu != zip_int64_t(st.size)) {
            resultat.clear();
        }
    }
    // Drops the reference taken by zip_source_keep, once its bytes are copied into resultat.
    zip_source_free(destination);
    if (resultat.isEmpty()) {
        *erreur = QStringLiteral("l'archive n'a pas pu être produite");
    }
    return resultat;
}

// A missing part and an empty one both give empty bytes; contient tells them apart.
QByteArray PaquetDocx::partie(const QString& nom) const {
    const auto it = parties_.find(nom);
    return it == parties_.end() ? QByteArray() : it->second;
}

// Adds the part, or replaces the bytes of one already there.
void PaquetDocx::definir(const QString& nom, const QByteArray& octets) {
    parties_[nom] = octets;
}

// In the map's order, i.e. names sorted by QString comparison.
QStringList PaquetDocx::noms() const {
    QStringList liste;
    for (const auto& p : parties_) {
        liste.append(p.first);
    }
    return liste;
}

// Takes the first relationship whose Type ends with /officeDocument and resolves its target from
// the package root. If that target is not in the package, the result is empty with no fallback;
// "word/document.xml" is tried only when _rels/.rels is unreadable or names no main part.
QString PaquetDocx::partiePrincipale() const {
    pugi::xml_document rels;
    if (ChargerXml(partie(QStringLiteral("_rels/.rels")), rels)) {
        for (pugi::xml_node r : rels.document_element().children("Relationship")) {
            const QString type = QString::fromUtf8(r.attribute("Type").value());
            if (type.endsWith(QStringLiteral("/officeDocument"))) {
                const QString cible = Resoudre(QString(), QString::fromUtf8(r.attribute("Target").value()));
                return contient(cible) ? cible : QString();
            }
        }
    }
    const QString usuel = QStringLiteral("word/document.xml");
    return contient(usuel) ? usuel : QString();
}

// barre is -1 for a part at the root: "a.xml" gives "_rels/a.xml.rels", and the empty name gives
// the package relationships "_rels/.rels".
QString PaquetDocx::Relations(const QString& partie) {
    const qsizetype barre = partie.lastIndexOf(u'/');
    return partie.left(barre + 1) + QStringLiteral("_rels/") + partie.mid(barre + 1) +
           QStringLiteral(".rels");
}

// A target starting with '/' is read from the package root, any other from the part's folder; then
// empty and "." segments are dropped and ".." pops one. Example: "../media/a.png" from
// "word/document.xml" becomes "word/../media/a.png", then "media/a.png"; "../../x" from the same
// part climbs above the root and gives empty.
QString PaquetDocx::Resoudre(const QString& partie, const QString& cible) {
    QString chemin = cible;
    if (chemin.startsWith(u'/')) {
        chemin.remove(0, 1);
    } else {
        chemin.prepend(partie.left(partie.lastIndexOf(u'/') + 1));
    }
    QStringList morceaux;
    for (const QString& m : chemin.split(u'/')) {
        if (m.isEmpty() || m == u'.') {
            continue;
        }
        if (m == QStringLiteral("..")) {
            if (morceaux.isEmpty()) {
                return {};
            }
            morceaux.removeLast();
            continue;
        }
        morceaux.append(m);
    }
    return morceaux.join(u'/');
}

}  // namespace bolidor
