// The message boxes' text can be read on the panel each style paints under it, the Windows
// style above all (its panel ignores the dialogs' colours): the box the platform layer shows,
// grabbed, its text's pixels against the panel at 4.5:1 or more (normal text, WCAG 2 AA).

#include "app/shell/ApplicationStyle.h"
#include "app/shell/QtPlatform.h"
#include "common/AppState.h"
#include "common/FieldMessages.h"
#include "common/OwnTexts.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>

namespace tov {
namespace {

// WCAG 2 contrast ratio.
double Contrast(QRgb a, QRgb b) {
    const auto luminance = [](QRgb c) {
        const auto lin = [](int v) {
            const double f = v / 255.0;
            return f <= 0.03928 ? f / 12.92 : std::pow((f + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Reading {
    QRgb panel = 0;     // the commonest colour where the text is
    QRgb ink = 0;       // the text pixel that stands out most from it
    int inkPixels = 0;  // pixels that differ visibly from the panel
};

// The panel and the text's pixels within the message label's area of the grabbed box.
Reading Read(const QImage& box, const QRect& area) {
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[box.pixel(x, y) | 0xff000000u];
        }
    }
    Reading reading;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            reading.panel = it.key();
        }
    }
    reading.ink = reading.panel;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (Contrast(it.key(), reading.panel) > 1.5) {
            reading.inkPixels += it.value();
        }
        if (Contrast(it.key(), reading.panel) > Contrast(reading.ink, reading.panel)) {
            reading.ink = it.key();
        }
    }
    return reading;
}

}  // namespace

using ShowBox = std::function<void(Platform&)>;

}  // namespace tov

Q_DECLARE_METATYPE(tov::ShowBox)

namespace tov {

class MessageBoxTextTest final : public QObject {
    Q_OBJECT

private slots:
    void textReads_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<ShowBox>("show");
        const std::string written = "menu.dat has been written.";
        const QList<QPair<const char*, ShowBox>> boxes{
            {"message",
             [](Platform& p) {
                 p.ShowMessage(RangeMessage(1, 99, kEnglish));
             }},
            {"Chinese message",
             [](Platform& p) {
                 p.ShowMessage(RangeMessage(1, 99, kChinese));
             }},
            {"field message",
             [](Platform& p) {
                 p.ShowFieldMessage(NotAnIntegerMessage());
             }},
            {"card written",
             [written](Platform& p) {
                 p.ShowCardWritten(written, OwnLabel(OwnText::kEjectButton, kEnglish),
                                   OwnLabel(OwnText::kWriteAnother, kEnglish));
             }},
        };
        // The Windows style everywhere, then whatever else this Qt has (Fusion; under Wine
        // the style the Windows programs run with).
        QStringList styles{QStringLiteral("Windows")};
        for (const QString& key : QStyleFactory::keys()) {
            if (!styles.contains(key, Qt::CaseInsensitive)) {
                styles << key;
            }
        }
        for (const QString& style : styles) {
            for (const auto& [name, show] : boxes) {
                QTest::addRow("%s, %s", qPrintable(style), name) << style << show;
            }
        }
    }

    void textReads() {
        QFETCH(QString, style);
        QFETCH(ShowBox, show);
        QStyle* made = QStyleFactory::create(style);
        QVERIFY2(made != nullptr, qPrintable(style));
        QApplication::setStyle(made);
        // As the application gives them, after the style (which resets class palettes).
        ApplyDialogColours();

        QImage image;
        QRect area;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) {
                return;
            }
            look.stop();
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            if (label != nullptr) {
                image = box->grab().toImage();
                const qreal scale = image.devicePixelRatio();
                area = QRect(label->mapTo(box, QPoint(0, 0)) * scale, label->size() * scale) &
                       image.rect();
            }
            box->done(0);
        });
        look.start(10);
        QtPlatform platform;
        show(platform);

        QVERIFY2(!image.isNull() && !area.isEmpty(), "no message box with a text was shown");
        const Reading reading = Read(image, area);
        const QString what = QStringLiteral("text %1 on panel %2, %3 text pixels")
                                 .arg(QColor(reading.ink).name(), QColor(reading.panel).name())
                                 .arg(reading.inkPixels);
        // A few glyphs' worth, not a stray pixel of a frame.
        QVERIFY2(reading.inkPixels >= 40, qPrintable(what));
        QVERIFY2(Contrast(reading.ink, reading.panel) >= 4.5, qPrintable(what));
    }

    void contrastAsPublished() {
        // Figures from the WCAG 2 definition: black on white 21:1, a colour on itself 1:1,
        // #767676 on white the lightest grey that passes (4.54:1).
        QCOMPARE(std::round(Contrast(qRgb(0, 0, 0), qRgb(255, 255, 255))), 21.0);
        QCOMPARE(Contrast(qRgb(111, 153, 224), qRgb(111, 153, 224)), 1.0);
        QCOMPARE(std::round(Contrast(qRgb(0x76, 0x76, 0x76), qRgb(255, 255, 255)) * 100), 454.0);
    }
};

}  // namespace tov

QTEST_MAIN(tov::MessageBoxTextTest)
#include "MessageBoxTextTest.moc"
