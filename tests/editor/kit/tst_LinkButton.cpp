#include "editor/kit/LinkButton.h"

#include <QApplication>
#include <QImage>
#include <QTest>

// The text of a link-style button is drawn in the scheme's link colour, also after the scheme changes.
class TestLinkButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textTakesTheLinkColourOfTheSchemeInUse();
};

namespace {

// Whether any pixel of the button's picture is (nearly) the colour.
bool drawsIn(QWidget& widget, const QColor& colour)
{
    const QImage picture = widget.grab().toImage();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                    std::abs(pixel.blue() - colour.blue()) <=
                12)
                return true;
        }
    return false;
}

} // namespace

void TestLinkButton::textTakesTheLinkColourOfTheSchemeInUse()
{
    QPalette light = QApplication::palette();
    light.setColor(QPalette::Link, QColor(0x00, 0x60, 0xc7));
    QApplication::setPalette(light);
    LinkButton link(u"Original Shape"_qs);
    link.resize(link.sizeHint());
    QVERIFY(link.isFlat());
    QCOMPARE(link.palette().color(QPalette::ButtonText), QColor(0x00, 0x60, 0xc7));
    QVERIFY(drawsIn(link, QColor(0x00, 0x60, 0xc7)));

    QPalette dark = light;
    dark.setColor(QPalette::Link, QColor(0x41, 0x9c, 0xff));
    QApplication::setPalette(dark);
    QTRY_COMPARE(link.palette().color(QPalette::ButtonText), QColor(0x41, 0x9c, 0xff));
    QVERIFY(drawsIn(link, QColor(0x41, 0x9c, 0xff)));
}

QTEST_MAIN(TestLinkButton)
#include "tst_LinkButton.moc"
