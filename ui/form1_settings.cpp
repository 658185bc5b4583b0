/*
 * Builds the main window's stored settings: two key maps from input states to Qt key codes, one
 * force-feedback effect, and the picture and sound lists read from Qt resources. ReadResource
 * throws std::runtime_error when a resource cannot be opened, and LoadImageList also throws when a
 * picture does not decode. A failing asset therefore stops loading partway, and the entries added
 * before it stay in the list.
 */
#include "ui/form1_settings.h"

#include "platform/core/bmp_file.h"
#include "platform/core/image_list.h"
#include "platform/core/wave_list.h"
#include "platform/input/key_codes.h"

#include <QFile>
#include <QImage>
#include <stdexcept>

namespace zabblo {

namespace {

using enum TDXInputState;

constexpr int kEnter = Qt::Key_Return;
// Return and the keypad's Enter, as KeypadKey gives it, both confirm in each key map.
const int kKeypadEnter = KeypadKey(Qt::Key_Enter);

// Returns the whole contents of a Qt resource. A resource that opens but is empty gives an empty
// array rather than an error.
QByteArray ReadResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("Resource " + path.toStdString() + " not found");
    }
    return file.readAll();
}

} // namespace

// Any key in a state's list triggers that state. The keypad digits repeat the arrow keys, and
// buttons 7 and 8 get no key.
KeyBindings PrimaryKeyBindings() {
    return {
        {isUp, {Qt::Key_Up, KeypadKey(Qt::Key_8)}},
        {isDown, {Qt::Key_Down, KeypadKey(Qt::Key_2)}},
        {isLeft, {Qt::Key_Left, KeypadKey(Qt::Key_4)}},
        {isRight, {Qt::Key_Right, KeypadKey(Qt::Key_6)}},
        {InputButton(1), {Qt::Key_N, Qt::Key_Space}},
        {InputButton(2), {Qt::Key_1, kEnter, kKeypadEnter}},
        {InputButton(3), {Qt::Key_2}},
        {InputButton(4), {Qt::Key_Escape}},
        {InputButton(5), {Qt::Key_M}},
        {InputButton(6), {Qt::Key_S}},
        {InputButton(9), {Qt::Key_F2}},
    };
}

// Only buttons 1, 2 and 9 are bound here. The Left and Right arrows and the keypad digits appear
// in both maps.
KeyBindings SecondaryKeyBindings() {
    return {
        {isUp, {Qt::Key_Q, KeypadKey(Qt::Key_8)}},
        {isDown, {Qt::Key_A, KeypadKey(Qt::Key_2)}},
        {isLeft, {Qt::Key_H, Qt::Key_Left, KeypadKey(Qt::Key_4)}},
        {isRight, {Qt::Key_L, Qt::Key_Right, KeypadKey(Qt::Key_6)}},
        {InputButton(1), {Qt::Key_N, Qt::Key_Space}},
        {InputButton(2), {Qt::Key_X, kEnter, kKeypadEnter}},
        {InputButton(9), {Qt::Key_F2}},
    };
}

std::vector<ForceFeedbackEffect> JoystickEffects() {
    // A short periodic jolt for a paddle hit.
    return {{"eff1", 30, 10000, 50, 10000, -10000}};
}

// Pattern is passed twice to Add, as both of its last two arguments.
void LoadImageList(TDXImageList& images) {
    struct Picture {
        const char* Name;
        bool Transparent;
        QRgb Colour;
        int Pattern;
    };
    // The order of this table is the order of the image list, so the font stays seventh.
    static constexpr Picture kPictures[] = {
        {"modern_ball", true, 0xffffff, 0},  {"modern_panel", true, 0xff00ff, 0},
        {"modern_bg", false, 0, 0},          {"classic_panel", true, 0x000000, 0},
        {"classic_ball", true, 0x000000, 0}, {"classic_bg", true, 0x000000, 0},
        {"bonkfont", true, 0x000000, 22},
    };
    for (const Picture& picture : kPictures) {
        const QString path = QStringLiteral(":/images/%1.bmp").arg(picture.Name);
        // A null image from DecodeBmpFile means the bytes were read but could not be decoded.
        const QImage image = DecodeBmpFile(ReadResource(path));
        if (image.isNull()) {
            throw std::runtime_error("Picture " + path.toStdString() + " cannot be read");
        }
        // Name serves both as the resource file's base name and as the key under which the list
        // stores the picture.
        images.Add(picture.Name, image, picture.Transparent, picture.Colour, picture.Pattern,
                   picture.Pattern);
    }
}

void LoadWaveList(TDXWaveList& waves) {
    for (const char* name : {"bang", "welcome", "lose", "won"}) {
        const QByteArray wave = ReadResource(QStringLiteral(":/sounds/%1.wav").arg(name));
        // Each clip is stored under its bare name, with every byte of the resource file.
        waves.Add(name, wave.toStdString());
    }
}

} // namespace zabblo
