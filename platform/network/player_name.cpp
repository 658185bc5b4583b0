/*
 * Cleans names by dropping control characters and line and paragraph separators, trimming the
 * ends, and cutting the result to kMaxNameChars code points.
 */
#include "platform/network/player_name.h"

#include "platform/network/wire_format.h"

#include <QList>

namespace zabblo::network {
namespace {

bool IsRemoved(char32_t c) {
    const auto category = QChar::category(c);
    return category == QChar::Other_Control || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
}

QString FromCodePoints(const uint* codePoints, qsizetype count) {
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints), count);
}

} // namespace

QString CleanName(const QString& name) {
    // Works on UCS-4 code points, so the cut below can never split a surrogate pair.
    QList<uint> kept;
    for (const uint c : name.toUcs4()) {
        if (!IsRemoved(c)) {
            kept.append(c);
        }
    }
    QString cleaned = FromCodePoints(kept.constData(), kept.size()).trimmed();
    const QList<uint> codePoints = cleaned.toUcs4();
    // The second trim removes spaces that the cut left at the end, so a cut name may end up
    // shorter than the limit.
    if (static_cast<std::size_t>(codePoints.size()) > kMaxNameChars) {
        cleaned =
            FromCodePoints(codePoints.constData(), static_cast<qsizetype>(kMaxNameChars)).trimmed();
    }
    return cleaned;
}

} // namespace zabblo::network
