/*
 * Implements the shared screen helpers: number and text conversion, colour decoding, the random
 * draw, the display size, message boxes and the handler wrapper. rnd, displaySize and msgBox each
 * look at services() first and use the real generator, screen or QMessageBox only when that field
 * is empty. dispatch reports every escaping exception through msgBox, so a test replacement also
 * captures those error boxes.
 */
#include "platform/vb.h"

#include "platform/forms.h"
#include "platform/services.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include <chrono>
#include <cmath>
#include <optional>
#include <random>

namespace platform {

double val(const QString& text)
{
    const QString t = text;
    int i = 0;
    const int n = t.size();
    // Leading spaces, tabs and line breaks are skipped, but the sign stays inside the span that is
    // later parsed.
    while (i < n && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r'))
        ++i;
    const int start = i;
    if (i < n && (t[i] == '+' || t[i] == '-'))
        ++i;
    int digits = 0;
    // QChar::isDigit also accepts non-ASCII digits, so the code point check limits the number to 0
    // to 9.
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    // A sign or point with no digit around it, such as "-" or ".", reads as 0.
    if (digits == 0)
        return 0.0;
    int end = i;
    // An exponent counts only when digits follow it: "2e3" reads 2000, but "1e" and "1e+" read 1.
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        int j = i + 1;
        if (j < n && (t[j] == '+' || t[j] == '-'))
            ++j;
        int expDigits = 0;
        while (j < n && t[j].isDigit() && t[j].unicode() < 128) {
            ++j;
            ++expDigits;
        }
        if (expDigits > 0)
            end = j;
    }
    bool ok = false;
    const double v = t.mid(start, end - start).toDouble(&ok);
    // A span that fails to parse, or gives a non-finite value such as an exponent too large for a
    // double, yields 0.
    return ok && std::isfinite(v) ? v : 0.0;
}

QString str(double value)
{
    // Negative zero compares equal to 0.0, so it also prints as "0".
    if (value == 0.0)
        return QStringLiteral("0");
    // Whole values below 1e15 in size print with no decimal point: 5.0 gives "5"; others use 15
    // significant digits, so 5.5 gives "5.5".
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qlonglong>(value));
    return QString::number(value, 'g', 15);
}

QColor vbColor(quint32 value)
{
    // The high bit marks a system colour whose low byte picks it; an unknown index falls back to
    // the button face grey.
    if (value & 0x80000000u) {
        switch (value & 0xFF) {
        case 0x05: return QColor(255, 255, 255);  // window background
        case 0x08: return QColor(0, 0, 0);        // window text
        case 0x0F: return QColor(212, 208, 200);  // button face
        case 0x12: return QColor(0, 0, 0);        // button text
        case 0x10: return QColor(128, 128, 128);  // button shadow
        case 0x14: return QColor(255, 255, 255);  // button highlight
        default: return QColor(212, 208, 200);
        }
    }
    // Red is in the low byte: 0x0000FF is red, 0xFF0000 is blue.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

namespace {
std::mt19937_64& engine()
{
    // Seeded on the first draw from the steady clock, so each run gives a different sequence.
    static std::mt19937_64 e(static_cast<std::uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    return e;
}
} // namespace

double rnd()
{
    // When a test source is set it answers every draw, and the engine is never touched.
    if (const auto& source = services().randomSource)
        return source();
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine());
}


QSize displaySize()
{
    if (const auto& size = services().displaySize)
        return *size;
    // Falls back to 800 by 600 when Qt reports no primary screen.
    if (auto* screen = QGuiApplication::primaryScreen())
        return screen->geometry().size();
    return QSize(800, 600);
}

MsgBoxAnswer msgBox(const QString& text, MsgBoxStyle style, const QString& title)
{
    // An empty title becomes the program's name, for the replacement as well as for the real box.
    const QString t = title.isEmpty() ? QStringLiteral("Tastevolo") : title;
    // A copy: a replacement may run an event loop, whose handlers may put another in place.
    if (const auto replacement = services().msgBox)
        return replacement(text, style, t);
    QMessageBox box;
    // The desktop keeps the box with the window it is shown over, and places it there.
    if (QWidget* over = windowShownOver(&box))
        setDialogOwner(box, over);
    box.setWindowTitle(t);
    box.setText(text);
    switch (style) {
    case kMsgBoxCritical: box.setIcon(QMessageBox::Critical); break;
    case kMsgBoxQuestion: box.setIcon(QMessageBox::Question); break;
    case kMsgBoxExclamation: box.setIcon(QMessageBox::Warning); break;
    case kMsgBoxInformation: box.setIcon(QMessageBox::Information); break;
    case kMsgBoxPlain: box.setIcon(QMessageBox::NoIcon); break;
    }
    box.setStandardButtons(QMessageBox::Ok);
    // exec blocks in a nested event loop until the user closes the box; since OK is the only
    // button, the answer is always kMsgBoxOk.
    box.exec();
    return kMsgBoxOk;
}

void dispatch(const std::function<void()>& handler)
{
    // The message box of an error runs while the handler's callers are still on the stack.
    detail::HandlerScope running;
    // A VbError shows its own text, another standard exception its what() text, and anything else
    // a fixed text. Nothing propagates to the caller.
    try {
        handler();
    } catch (const VbError& e) {
        msgBox(e.description(), kMsgBoxCritical);
    } catch (const std::exception& e) {
        msgBox(QString::fromUtf8(e.what()), kMsgBoxCritical);
    } catch (...) {
        msgBox(QStringLiteral("Unexpected error"), kMsgBoxCritical);
    }
}

} // namespace platform
