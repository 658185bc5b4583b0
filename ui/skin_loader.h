#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace zabblo {

// Loads one of the skin's pictures from the program's resources: ":/skin/<name>.jpg"
// when `jpeg` is set, ":/skin/<name>.bmp" otherwise. A missing resource or a
// picture that cannot be decoded raises std::runtime_error naming the picture.
// `rows`, when given, limits a JPEG picture to its top rows.
QImage LoadResourceBitmap(const QString& name, bool jpeg, int rows = -1);

// Decodes a JPEG file held in memory into a Format_RGB32 image: the whole picture,
// or only its top `rows` rows (decoding stops there). A corrupt or truncated
// picture raises std::runtime_error with `name` and libjpeg's message.
QImage DecodeJpeg(const QByteArray& bytes, const QString& name, int rows = -1);

// Reads a BMP file held in memory, keeping its pixel format. Raises
// std::runtime_error naming the picture when the bytes are not a readable BMP.
QImage DecodeBmp(const QByteArray& bytes, const QString& name);

} // namespace zabblo
