#pragma once
// Test support: records the file URLs the program hands to the desktop
// (QDesktopServices::openUrl) while it lives, in place of opening them.

#include <QList>
#include <QObject>
#include <QUrl>

namespace testing_support {

class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    OpenedUrls();
    ~OpenedUrls() override;

    QList<QUrl> urls;

public slots:
    void open(const QUrl &url);
};

}  // namespace testing_support
