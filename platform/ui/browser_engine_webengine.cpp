// The browser module: the engine on Qt WebEngine.
#include "platform/ui/browser_engine.h"

#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <QWebEnginePage>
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
    explicit WebEngine(QWidget* parent) : view_(new QWebEngineView(parent))
    {
        view_->setContextMenuPolicy(Qt::NoContextMenu);
        QObject::connect(view_, &QWebEngineView::loadStarted, view_, [this] {
            if (onLoadStarted) onLoadStarted();
        });
        QObject::connect(view_, &QWebEngineView::loadProgress, view_, [this](int p) {
            if (onLoadProgress) onLoadProgress(p);
        });
        QObject::connect(view_, &QWebEngineView::loadFinished, view_, [this](bool ok) {
            if (onLoadFinished) onLoadFinished(ok);
        });
    }
    QWidget* widget() override { return view_; }
    void load(const QUrl& url) override { view_->load(url); }
    void setHtml(const QString& html, const QUrl& base) override { view_->setHtml(html, base); }
    void runJavaScript(const QString& script, std::function<void(const QVariant&)> answer) override
    {
        view_->page()->runJavaScript(script, [answer = std::move(answer)](const QVariant& v) {
            if (answer) answer(v);
        });
    }

private:
    QWebEngineView* view_;
};

} // namespace
} // namespace tsr

extern "C" Q_DECL_EXPORT tsr::BrowserEngine* tsrCreateBrowserEngine(QWidget* parent)
{
    tsr::prepareFirstPage();
    return new tsr::WebEngine(parent);
}
