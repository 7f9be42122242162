// The browser control on Qt WebEngine.
#include "platform/ui/browser.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonArray>
#include <QThread>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace tsr {
namespace {

// A JavaScript string literal of any text.
QString jsString(const QString& text)
{
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

} // namespace

Browser::Browser(QWidget* parent) : QWidget(parent), view_(new QWebEngineView(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    base_ = QUrl::fromLocalFile(QDir::tempPath() + "/");
    QObject::connect(view_, &QWebEngineView::loadStarted, this, [this] { state_ = Loading; });
    QObject::connect(view_, &QWebEngineView::loadProgress, this, [this](int p) {
        if (p > 0 && state_ < Interactive) state_ = Interactive;
    });
    QObject::connect(view_, &QWebEngineView::loadFinished, this, [this](bool) {
        state_ = Complete;
        auto todo = std::move(pending_);
        pending_.clear();
        for (auto& fn : todo) fn();
    });
}

void Browser::setBaseFolder(const QString& folder)
{
    base_ = QUrl::fromLocalFile(folder.endsWith('/') ? folder : folder + "/");
}

void Browser::Navigate(const QString& target)
{
    state_ = Loading;
    if (target.startsWith(QStringLiteral("about:"))) view_->setHtml(target.mid(6), base_);
    else view_->load(QUrl::fromLocalFile(target));
}

void Browser::whenLoaded(std::function<void()> fn)
{
    if (state_ == Complete) fn();
    else pending_.push_back(std::move(fn));
}

void Browser::setBodyInnerHtml(const QString& html)
{
    whenLoaded([this, html] {
        view_->page()->runJavaScript(QStringLiteral("document.body.innerHTML = %1;").arg(jsString(html)));
    });
}

void Browser::bodyInnerHtml(std::function<void(const QString&)> answer) const
{
    view_->page()->runJavaScript(QStringLiteral("document.body ? document.body.innerHTML : ''"),
                                 [answer = std::move(answer)](const QVariant& v) { answer(v.toString()); });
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
