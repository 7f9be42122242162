// The browser module: the engine on Qt WebEngine, each browser with a guarded page on a profile of its own.
#include "platform/ui/browser_engine.h"
#include "platform/ui/browser_guard.h"

#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <QPointer>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace tsr {
namespace {

// Before the first page: the OpenGL context the engine shares with the windows is made now, not at start-up (the
// program sets no Qt::AA_ShareOpenGLContexts), so a program that never shows a page never loads a GL driver.
void prepareFirstPage()
{
    static const bool done = [] {
        QtWebEngineQuick::initialize();
        return true;
    }();
    (void)done;
}

class WebEngine final : public BrowserEngine {
public:
    explicit WebEngine(QWidget* parent)
        : interceptor_(new PageFolderInterceptor), profile_(makeGuardedProfile(interceptor_, nullptr)),
          view_(new QWebEngineView(parent)), page_(new GuardedPage(profile_, interceptor_, view_))
    {
        interceptor_->setParent(profile_);
        view_->setPage(page_);
        view_->setContextMenuPolicy(Qt::NoContextMenu);
        view_->setAcceptDrops(false);
        QObject::connect(page_, &QWebEnginePage::loadStarted, view_, [this] {
            if (onLoadStarted) onLoadStarted();
        });
        QObject::connect(page_, &QWebEnginePage::loadProgress, view_, [this](int p) {
            if (onLoadProgress) onLoadProgress(p);
        });
        QObject::connect(page_, &QWebEnginePage::loadFinished, view_, [this](bool ok) {
            if (onLoadFinished) onLoadFinished(ok);
        });
    }
    // The page goes before the profile it lives on.
    ~WebEngine() override
    {
        delete view_.data();
        delete profile_;
    }
    QWidget* widget() override { return view_; }
    void load(const QUrl& url) override { page_->show(url); }
    void setHtml(const QString& html, const QUrl& base) override { page_->showHtml(html, base); }
    void allowFolderFiles(bool on) override
    {
        page_->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, on);
    }
    // The program's own scripts run in a world of their own, which the page's settings do not switch off.
    void runJavaScript(const QString& script, std::function<void(const QVariant&)> answer) override
    {
        page_->runJavaScript(script, QWebEngineScript::ApplicationWorld, [answer = std::move(answer)](const QVariant& v) {
            if (answer) answer(v);
        });
    }

private:
    PageFolderInterceptor* interceptor_;
    QWebEngineProfile* profile_;
    QPointer<QWebEngineView> view_;
    GuardedPage* page_;
};

} // namespace
} // namespace tsr

extern "C" Q_DECL_EXPORT tsr::BrowserEngine* tsrCreateBrowserEngine(QWidget* parent)
{
    tsr::prepareFirstPage();
    return new tsr::WebEngine(parent);
}
