#include "ui/skin_loader.h"

#include "platform/core/bmp_file.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <stdexcept>

namespace zabblo {

namespace {

// libjpeg-turbo writes the pixels straight in the byte order of Format_RGB32
// (0xffRRGGBB in native order), with the unused byte set to 0xff.
constexpr J_COLOR_SPACE kRgb32Layout =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// A picture larger than this is refused rather than allocated: no skin comes close,
// and a corrupt header may claim up to 65500 x 65500 pixels.
constexpr qint64 kMaxPixels = qint64(1) << 26;

// libjpeg reports errors through this manager. Every error, and every warning
// (a truncated file only warns and pads the picture with grey), jumps back to the
// setjmp of the step that was running, with the message kept here.
struct JpegErrors {
    jpeg_error_mgr manager; // first, so the library's pointer is also ours
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

// The whole decoder state is plain C data: a longjmp may leave it at any point.
struct JpegDecoder {
    jpeg_decompress_struct info;
    JpegErrors errors;
};

[[noreturn]] void EscapeWithMessage(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->escape, 1);
}

void EscapeOnWarning(j_common_ptr info, int level) {
    // Level -1 is a warning about corrupt data; higher levels are trace messages.
    if (level < 0) {
        EscapeWithMessage(info);
    }
}

// The two steps below hold no C++ objects, so their longjmp skips no destructor.
bool StartJpeg(JpegDecoder& decoder, const unsigned char* data, unsigned long size) {
    if (setjmp(decoder.errors.escape) != 0) {
        return false;
    }
    jpeg_create_decompress(&decoder.info);
    jpeg_mem_src(&decoder.info, data, size);
    jpeg_read_header(&decoder.info, TRUE);
    decoder.info.out_color_space = kRgb32Layout;
    jpeg_start_decompress(&decoder.info);
    return true;
}

bool ReadJpegRows(JpegDecoder& decoder, unsigned char* bits, qsizetype bytesPerLine,
                  JDIMENSION rows) {
    if (setjmp(decoder.errors.escape) != 0) {
        return false;
    }
    while (decoder.info.output_scanline < rows) {
        JSAMPROW row = bits + qsizetype(decoder.info.output_scanline) * bytesPerLine;
        jpeg_read_scanlines(&decoder.info, &row, 1);
    }
    if (rows == decoder.info.output_height) {
        jpeg_finish_decompress(&decoder.info);
    }
    return true;
}

[[noreturn]] void ThrowPictureError(const QString& name, const QString& reason) {
    throw std::runtime_error(
        QStringLiteral("Cannot load the picture \"%1\": %2").arg(name, reason).toStdString());
}

} // namespace

QImage DecodeJpeg(const QByteArray& bytes, const QString& name, int rows) {
    JpegDecoder decoder{};
    decoder.info.err = jpeg_std_error(&decoder.errors.manager);
    decoder.errors.manager.error_exit = EscapeWithMessage;
    decoder.errors.manager.emit_message = EscapeOnWarning;

    QImage image;
    QString failure;
    if (!StartJpeg(decoder, reinterpret_cast<const unsigned char*>(bytes.constData()),
                   static_cast<unsigned long>(bytes.size()))) {
        failure = QString::fromLocal8Bit(decoder.errors.message);
    } else if (qint64(decoder.info.output_width) * decoder.info.output_height > kMaxPixels) {
        failure = QStringLiteral("the picture is too large");
    } else {
        const JDIMENSION height = rows < 0 ? decoder.info.output_height
                                           : std::min(JDIMENSION(rows), decoder.info.output_height);
        image = QImage(int(decoder.info.output_width), int(height), QImage::Format_RGB32);
        if (image.isNull()) {
            failure = QStringLiteral("out of memory");
        } else if (!ReadJpegRows(decoder, image.bits(), image.bytesPerLine(), height)) {
            failure = QString::fromLocal8Bit(decoder.errors.message);
        }
    }
    jpeg_destroy_decompress(&decoder.info);
    if (!failure.isEmpty()) {
        ThrowPictureError(name, failure);
    }
    return image;
}

QImage DecodeBmp(const QByteArray& bytes, const QString& name) {
    QImage image = DecodeBmpFile(bytes);
    if (image.isNull()) {
        ThrowPictureError(name, QStringLiteral("not a readable BMP file"));
    }
    return image;
}

QImage LoadResourceBitmap(const QString& name, bool jpeg, int rows) {
    QFile file(QStringLiteral(":/skin/%1.%2").arg(name, jpeg ? "jpg" : "bmp"));
    if (!file.open(QIODevice::ReadOnly)) {
        ThrowPictureError(name, QStringLiteral("the resource is missing"));
    }
    const QByteArray bytes = file.readAll();
    return jpeg ? DecodeJpeg(bytes, name, rows) : DecodeBmp(bytes, name);
}

} // namespace zabblo
