// What the browser control needs of a web engine; the engine lives in a module loaded on first use,
// so that starting the program does not pay for loading the web engine's libraries.
#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>

class QWidget;

namespace tsr {

class BrowserEngine {
public:
    virtual ~BrowserEngine() = default;
    virtual QWidget* widget() = 0;
    virtual void load(const QUrl& url) = 0;
    virtual void setHtml(const QString& html, const QUrl& base) = 0;
    virtual void runJavaScript(const QString& script, std::function<void(const QVariant&)> answer) = 0;
    /// Whether pages may show files of their own folder (pictures beside the page); off at first.
    virtual void allowFolderFiles(bool on) = 0;

    std::function<void()> onLoadStarted;
    std::function<void(int)> onLoadProgress;
    std::function<void(bool)> onLoadFinished;
};

/// The module's one entry: a new engine whose widget is a child of parent.
using CreateBrowserEngine = BrowserEngine* (*)(QWidget* parent);
inline constexpr const char* kCreateBrowserEngine = "tsrCreateBrowserEngine";

} // namespace tsr
