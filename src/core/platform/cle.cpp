#include "core/platform/cle.h"

namespace bolidor {

QString CleTexte(const QString& texte) {
    // Composed form first, so that "é" typed as e + combining accent folds like the precomposed one;
    // then again, because folding may leave a letter beside a combining mark (İ gives i + dot above).
    return texte.normalized(QString::NormalizationForm_C)
        .toCaseFolded()
        .normalized(QString::NormalizationForm_C);
}

}  // namespace bolidor
