#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <memory>

#include "AppTest.h"
#include "FtpTestServer.h"
#include "TestPaths.h"
#include "app/ftp/FtpPasswords.h"
#include "app/shell/CurrentProject.h"
#include "app/shell/Dialogs.h"
#include "ftp/FtpCredentials.h"

namespace varnolt::app::test {

constexpr int kServerWait = 20000;

// A pyftpdlib server on loopback with the tree www/images, www/sub and a
// plain file at the top, a memory keyring in place of the desktop's, and
// the current project pointed at the server.
struct FtpWindowFixture {
    varnolt::test::TempDir root;
    std::unique_ptr<varnolt::test::FtpTestServer> server;
    MemorySecretStore* keyring = nullptr;

    void StartServer(varnolt::test::FtpTestServer::Options options = {}) {
        varnolt::test::WriteFile(root / "top.html", "top");
        varnolt::test::WriteFile(root / "www/index.html", "home");
        varnolt::test::WriteFile(root / "www/images/logo.txt", "logo");
        varnolt::test::WriteFile(root / "www/sub/page.html", "page");
        server = std::make_unique<varnolt::test::FtpTestServer>(root.path(), std::move(options));
    }

    // A fresh keyring (available or not) and project naming the server;
    // the right password waits in the keyring when `keepPassword`.
    void Reset(bool keyringAvailable = true, bool keepPassword = true) {
        ResetApp();
        auto memory = std::make_unique<MemorySecretStore>();
        memory->available = keyringAvailable;
        keyring = memory.get();
        SetFtpPasswordStore(std::move(memory));
        DorvaneProject& project = CurrentProject();
        project.SetFTPHost("127.0.0.1");
        project.SetFTPPort(std::to_string(server->port()));
        project.SetFTPUser(server->options().user);
        project.SetFTPPASV(true);
        project.SetFTPFolder("");
        if (keepPassword) keyring->secrets[FtpSecretKey(project)] = server->options().password;
        project.SetDirty(false);
    }

    static QString Label(QWidget* window) {
        return Control<QLabel>(window, QStringLiteral("lblCurrentFolder"))->text();
    }

    static QStringList Entries(QWidget* window) {
        QStringList out;
        auto* list = Control<QListWidget>(window, QStringLiteral("lstFolders"));
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }

    static void Click(QWidget* window, const char* button) {
        auto* control = Control<QPushButton>(window, QString::fromLatin1(button));
        QVERIFY2(control && control->isEnabled() && control->isVisible(), button);
        QTest::mouseClick(control, Qt::LeftButton);
    }

    // Picks the folder entry with this text: one click, as a user does.
    static void Pick(QWidget* window, const QString& text) {
        auto* list = Control<QListWidget>(window, QStringLiteral("lstFolders"));
        const auto found = list->findItems(text, Qt::MatchExactly);
        QVERIFY2(found.size() == 1, qPrintable(text));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
    }

    // Select Folder, then wait for the listing of `folder`.
    static void Browse(QWidget* window, const QString& folder) {
        Click(window, "cmdSelectFolder");
        QTRY_COMPARE_WITH_TIMEOUT(Label(window), QStringLiteral("Current Folder: ") + folder, kServerWait);
    }

    static const Dialogs::Shown& LastMessage() { return Dialogs::History().back(); }
};

} // namespace varnolt::app::test
