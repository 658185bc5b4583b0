#include "app/resource_text.h"

#include <QDir>
#include <QFile>

namespace zabblo {

namespace {

QString FolderOf(ResourceType type) {
    switch (type) {
    case ResourceType::RawData:
        return QStringLiteral(":/payload");
    }
    return {};
}

// The stored name that matches, exactly or else in another case; empty when there is none.
QString FindResource(const QString& folder, const QString& name) {
    if (QFile::exists(folder + u'/' + name)) {
        return name;
    }
    const QStringList entries = QDir(folder).entryList(QDir::Files);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            return entry;
        }
    }
    return {};
}

} // namespace

std::string ReadResourceText(const std::string& name, ResourceType type) {
    const QString folder = FolderOf(type);
    const QString requested = QString::fromStdString(name);
    // A name with a separator would reach outside the folder of its type.
    if (requested.isEmpty() || requested.contains(u'/')) {
        return {};
    }
    const QString found = FindResource(folder, requested);
    if (found.isEmpty()) {
        return {};
    }
    QFile file(folder + u'/' + found);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray content = file.readAll();
    return std::string(content.constData(), static_cast<std::size_t>(content.size()));
}

} // namespace zabblo
