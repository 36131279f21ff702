#pragma once

#include "EditorFixture.h"
#include "editor/kit/DashboardColor.h"
#include "editor/kit/DashboardSlider.h"
#include "editor/kit/NumericValue.h"
#include "support/Screenshots.h"
#include "support/TestRoot.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

// An editor on a fresh stand-in Mac (its stored settings start empty) with a card of the Dock page in a window,
// ready for native theming or blocked by SIP.
namespace DockCardsFixture {

// A ready Mac whose layout probe vouched for the Dock's build.
inline DockVantrelSetup vouched()
{
    DockVantrelSetup setup = EditorFixture::readyMac();
    setup.nativeBinaries.installed = {{QStringLiteral("Dock"), QStringLiteral("d0")}};
    setup.nativeBinaries.layoutMatches = {QStringLiteral("Dock")};
    return setup;
}

inline DockVantrelSetup sipEnabled()
{
    DockVantrelSetup setup = vouched();
    setup.sip = SIPStatus::enabled;
    return setup;
}

class Page
{
public:
    // make builds the card from the editor; it is shown in a window of the given width.
    // adjust changes the services before the editor gets them.
    Page(const DockVantrelSetup& setup, const std::function<QWidget*(Varnokit&)>& make, int width = 300,
         DockHoverPreviews* hoverPreviews = nullptr, const std::function<void(VarnokitServices&)>& adjust = {})
        : m_root(std::make_unique<TestRoot>())
    {
        VarnokitServices services = EditorFixture::services(setup);
        if (adjust)
            adjust(services);
        m_editor = std::make_unique<Varnokit>(nullptr, std::function<void()>(), Varnokit::Bindings{}, nullptr,
                                              hoverPreviews, std::move(services));
        Varnokit* const editor = m_editor.get();
        if (!QTest::qWaitFor([editor] { return !editor->state().checkingSetup; }, 30000))
            qWarning("The editor's readiness snapshot did not arrive.");
        m_window = std::make_unique<QWidget>();
        m_window->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        auto* column = new QVBoxLayout(m_window.get());
        column->setContentsMargins(12, 12, 12, 12);
        m_card = make(*m_editor);
        column->addWidget(m_card);
        column->addStretch(1);
        m_window->resize(width, 200);
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            qWarning("The window was not exposed.");
    }

    Varnokit& editor() { return *m_editor; }
    TestRoot& root() { return *m_root; }
    QWidget* window() { return m_window.get(); }
    QWidget* card() { return m_card; }
    template <typename T> T* find(const QString& name) const { return m_window->findChild<T*>(name); }

    // Lets the window take the height its content asks for at its width.
    void fit()
    {
        m_window->layout()->activate();
        const int width = m_window->width();
        m_window->resize(width, m_window->hasHeightForWidth() ? m_window->heightForWidth(width)
                                                              : m_window->sizeHint().height());
        QApplication::processEvents();
    }

    bool screenshot(const QString& name)
    {
        fit();
        const QByteArray bin = qgetenv("DOCK_VANTREL_BIN");
        qunsetenv("DOCK_VANTREL_BIN");
        const bool saved = Screenshots::save(m_window->grab().toImage(), name);
        qputenv("DOCK_VANTREL_BIN", bin);
        return saved;
    }

private:
    std::unique_ptr<TestRoot> m_root;
    std::unique_ptr<Varnokit> m_editor;
    std::unique_ptr<QWidget> m_window;
    QWidget* m_card = nullptr;
};

// Types the text into the field and presses Return, as a user commits a number.
inline void commit(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// A click near the leading edge, where a switch's box or a group's header takes it.
inline void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
}

// Works a control of a card as a user does: "commit" types input into a slider row's number field, "slide" moves
// its slider to input, "pick" picks the colour input in a colour well, "toggle" clicks it, "choose" moves a menu
// down input times.
inline void operate(QWidget* widget, const QString& action, const QVariant& input)
{
    if (action == u"commit") {
        commit(qobject_cast<DashboardSlider*>(widget)->number()->field(), input.toString());
    } else if (action == u"slide") {
        qobject_cast<DashboardSlider*>(widget)->slider()->setValue(input.toInt());
    } else if (action == u"pick") {
        qobject_cast<DashboardColor*>(widget)->pick(input.value<QColor>());
    } else if (action == u"toggle") {
        click(widget);
    } else if (action == u"choose") {
        auto* picker = qobject_cast<QComboBox*>(widget);
        picker->setFocus();
        for (int step = 0; step < input.toInt(); ++step)
            QTest::keyClick(picker, Qt::Key_Down);
    }
}

} // namespace DockCardsFixture
