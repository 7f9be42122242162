// The browser control: its engine is a module loaded the first time a browser is made.
#include "platform/ui/browser.h"

#include "platform/ui/browser_engine.h"
#include "platform/ui/browser_start.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLibrary>
#include <QThread>
#include <QVBoxLayout>
#include <optional>

namespace tsr {
namespace {

// A JavaScript string literal of any text.
QString jsString(const QString& text)
{
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

// The module beside the program file, and nowhere else: a program moved or installed elsewhere takes its own.
CreateBrowserEngine engineFactory()
{
    static CreateBrowserEngine factory = [] {
        QLibrary lib(QCoreApplication::applicationDirPath() + "/libtessaron_browser.so");
        return reinterpret_cast<CreateBrowserEngine>(lib.resolve(kCreateBrowserEngine));
    }();
    return factory;
}

} // namespace

Browser::Browser(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    {
        // The engine starts with the first browser: the module is loaded, Qt WebEngine set up, its profile made.
        static bool started = false;
        std::optional<EngineStartMessagesHeld> quiet;
        if (!started) quiet.emplace();
        started = true;
        if (CreateBrowserEngine create = engineFactory()) engine_.reset(create(this));
    }
    if (!engine_) {
        auto* notice = new QLabel(QStringLiteral("Встроенный браузер недоступен"), this);
        notice->setAlignment(Qt::AlignCenter);
        layout->addWidget(notice);
        return;
    }
    layout->addWidget(engine_->widget());
    engine_->onLoadStarted = [this] { state_ = Loading; };
    engine_->onLoadProgress = [this](int p) {
        if (p > 0 && state_ < Interactive) state_ = Interactive;
    };
    engine_->onLoadFinished = [this](bool) {
        state_ = Complete;
        auto todo = std::move(pending_);
        pending_.clear();
        for (auto& fn : todo) fn();
    };
}

Browser::~Browser() = default;

void Browser::setBaseFolder(const QString& folder)
{
    base_ = QUrl::fromLocalFile(folder.endsWith('/') ? folder : folder + "/");
}

void Browser::allowFolderFiles(bool on)
{
    if (engine_) engine_->allowFolderFiles(on);
}

void Browser::Navigate(const QString& target)
{
    if (!engine_) return;
    state_ = Loading;
    if (target.startsWith(QStringLiteral("about:"))) engine_->setHtml(target.mid(6), base_);
    else engine_->load(QUrl::fromLocalFile(target));
}

void Browser::whenLoaded(std::function<void()> fn)
{
    if (state_ == Complete) fn();
    else pending_.push_back(std::move(fn));
}

void Browser::setBodyInnerHtml(const QString& html)
{
    whenLoaded([this, html] { runJavaScript(QStringLiteral("document.body.innerHTML = %1;").arg(jsString(html))); });
}

void Browser::bodyInnerHtml(std::function<void(const QString&)> answer) const
{
    runJavaScript(QStringLiteral("document.body ? document.body.innerHTML : ''"),
                  [answer = std::move(answer)](const QVariant& v) { answer(v.toString()); });
}

void Browser::runJavaScript(const QString& script, std::function<void(const QVariant&)> answer) const
{
    if (engine_) engine_->runJavaScript(script, std::move(answer));
}

bool Browser::waitFor(ReadyState state, int ms)
{
    QElapsedTimer t;
    t.start();
    while (state_ < state && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return state_ >= state;
}

} // namespace tsr
