#include "EditorFixture.h"
#include "support/TestRoot.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <atomic>
#include <memory>

// The readiness snapshot and developer access are read on the thread pool: the editor is made without waiting for
// the system tools, and takes them when they arrive.
class TestVarnokitReadiness : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void editorIsMadeBeforeReadinessArrives();
    void readinessArrivingAfterTheEditorIsGoneIsDropped();
    void snapshotOfAClosedSheetIsNotReplacedByTheStartupOne();

private:
    // Services whose start-up read waits until release; every read counts.
    VarnokitServices gatedServices(SIPStatus first = SIPStatus::enabled)
    {
        VarnokitServices services = EditorFixture::services();
        services.readSetup = [gate = m_gate, reads = m_reads, first] {
            DockVantrelSetup setup = EditorFixture::readyMac();
            if (reads->fetch_add(1) == 0) {
                gate->tryAcquire(1, 10000);
                setup.sip = first;
            }
            return setup;
        };
        services.developerAccessAllowed = [] {
            return true;
        };
        return services;
    }
    void release() { m_gate->release(); }

    std::shared_ptr<QSemaphore> m_gate = std::make_shared<QSemaphore>();
    std::shared_ptr<std::atomic<int>> m_reads = std::make_shared<std::atomic<int>>(0);
};

void TestVarnokitReadiness::cleanup()
{
    m_gate->release(1);
    QThreadPool::globalInstance()->waitForDone();
    m_gate = std::make_shared<QSemaphore>();
    m_reads = std::make_shared<std::atomic<int>>(0);
}

void TestVarnokitReadiness::editorIsMadeBeforeReadinessArrives()
{
    TestRoot root;
    Varnokit editor(nullptr, {}, {}, nullptr, nullptr, gatedServices());
    QSignalSpy arrived(&editor, &Varnokit::setupArrived);
    QSignalSpy changed(&editor, &Varnokit::stateChanged);
    // Made while the tools have not answered: the state holds its starting values.
    QVERIFY(editor.state().checkingSetup);
    QCOMPARE(editor.state().setup, DockVantrelSetup());
    QVERIFY(!editor.state().developerAccessAllowed);

    release();
    QTRY_COMPARE(arrived.count(), 1);
    QVERIFY(!editor.state().checkingSetup);
    QCOMPARE(editor.state().setup.sip, SIPStatus::enabled);
    QVERIFY(editor.state().developerAccessAllowed);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_reads->load(), 1);
}

void TestVarnokitReadiness::readinessArrivingAfterTheEditorIsGoneIsDropped()
{
    TestRoot root;
    auto editor = std::make_unique<Varnokit>(nullptr, std::function<void()>(), Varnokit::Bindings{}, nullptr, nullptr,
                                             gatedServices());
    QVERIFY(editor->state().checkingSetup);
    // The read starts from the event loop.
    QCOMPARE(m_reads->load(), 0);
    QTRY_COMPARE(m_reads->load(), 1);
    editor.reset();

    // The read finishes with no editor to take it: nothing is written (the sanitiser would see a write into the
    // freed editor).
    release();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QTest::qWait(50);
    QCOMPARE(m_reads->load(), 1);
}

void TestVarnokitReadiness::snapshotOfAClosedSheetIsNotReplacedByTheStartupOne()
{
    TestRoot root;
    Varnokit editor(nullptr, {}, {}, nullptr, nullptr, gatedServices(SIPStatus::enabled));
    QSignalSpy arrived(&editor, &Varnokit::setupArrived);
    QVERIFY(editor.state().checkingSetup);
    QTRY_COMPARE(m_reads->load(), 1);

    // The sheet closes before the start-up read is back: its fresh snapshot (SIP disabled), read off the main
    // thread too, is the newer one, and what waits for readiness is let go by it.
    editor.setupSheetClosed();
    QVERIFY(editor.state().checkingSetup);
    QTRY_COMPARE(arrived.count(), 1);
    QCOMPARE(editor.state().setup.sip, SIPStatus::disabled);
    QVERIFY(!editor.state().checkingSetup);
    release();
    QThreadPool::globalInstance()->waitForDone();
    QTRY_VERIFY(editor.state().developerAccessAllowed);
    QCoreApplication::processEvents();
    QCOMPARE(arrived.count(), 1);
    QCOMPARE(editor.state().setup.sip, SIPStatus::disabled);
    QVERIFY(editor.state().developerAccessAllowed);
    QVERIFY(!editor.state().checkingSetup);
}

QTEST_GUILESS_MAIN(TestVarnokitReadiness)
#include "tst_VarnokitReadiness.moc"
