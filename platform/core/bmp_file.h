#pragma once

#include <QByteArrayView>
#include <QImage>

namespace zabblo {

// Decodes a Windows BMP file held in memory. Uncompressed pictures of 1, 4, 8, 24
// and 32 bits per pixel, stored bottom-up or top-down, are read here directly, in
// a fraction of the time Qt's general reader takes (which also looks through its
// image plugins first); anything else goes to Qt's reader. The formats are Qt's:
// Format_Mono or Format_Indexed8 with the file's colours for palette pictures,
// Format_RGB32 otherwise. A null image when the bytes are no readable BMP file.
QImage DecodeBmpFile(QByteArrayView bytes);

} // namespace zabblo
