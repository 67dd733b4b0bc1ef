// A Qt input plugin for tests of a whole program. Qt loads it into the
// program when QT_QPA_GENERIC_PLUGINS names it, as it loads any input device;
// it acts on the program's windows as a user would, so a test can start the
// real program and see what it did and the status it exits with.
//
// WB_TEST_END_WITH holds steps separated by '|', done in order on the active
// window (a modal one first): "close" closes it as its close box does; any
// other text clicks the enabled button or menu item of that caption. A step
// waits until its control is there and enabled; one that never comes ends
// the program, naming the step and the window, so the test fails.
#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QGenericPlugin>
#include <QTimer>
#include <QWidget>

namespace {

QString Plain(QString text) { return text.section('\t', 0, 0).remove('&'); }

class ScriptedUser : public QObject {
public:
    explicit ScriptedUser(const QString& steps) : steps_(steps.split('|')), patience_(20000) {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, &ScriptedUser::Tick);
        timer_.start();
    }

private:
    static QWidget* Target() {
        if (QWidget* w = QApplication::activeModalWidget()) return w;
        if (QWidget* w = QApplication::activeWindow()) return w;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) return w;
        return nullptr;
    }
    // Queued, outside the tick: a step may open a modal window, and this
    // timer does not fire while its own handler runs.
    static bool Do(QWidget* window, const QString& step) {
        if (step == "close") return QMetaObject::invokeMethod(window, "close", Qt::QueuedConnection);
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled() && Plain(b->text()) == step)
                return QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
        for (QAction* a : window->findChildren<QAction*>())
            if (a->isEnabled() && Plain(a->text()) == step)
                return QMetaObject::invokeMethod(a, "trigger", Qt::QueuedConnection);
        return false;
    }
    void Tick() {
        QWidget* window = Target();
        if (steps_.isEmpty() || !window || !window->isVisible()) return;
        if (Do(window, steps_.front())) {
            steps_.removeFirst();
            patience_.setRemainingTime(20000);
        } else if (patience_.hasExpired()) {
            qFatal("scripted user: no enabled \"%s\" in \"%s\"", qPrintable(steps_.front()),
                   qPrintable(window->windowTitle()));
        }
    }

    QStringList steps_;
    QDeadlineTimer patience_;
    QTimer timer_;
};

} // namespace

class ScriptedUserPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "ScriptedUser.json")
public:
    QObject* create(const QString&, const QString&) override {
        return new ScriptedUser(qEnvironmentVariable("WB_TEST_END_WITH"));
    }
};

#include "ScriptedUser.moc"
