/*
 * Runs a real Xfce panel and its settings daemon for a test. The constructor writes the panel's
 * configuration into a temporary home, points the environment there, and starts the daemon before
 * the panel, which gets its settings from it; the destructor ends them in reverse. The static
 * methods need no instance: they tell whether the programs are installed and whether a tray has
 * registered on a bus.
 */
#include "support/XfcePanel.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace nimbrel::testing {

namespace {
// Asks politely first and kills after five seconds. A process that failed to start is not running
// either, so it returns at once.
void end(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate(); // by its id
    if (!process.waitForFinished(5000))
        process.kill();
}
} // namespace

// The environment is a copy, so the changes stay out of the caller's; the display and bus address
// it names pass through to both programs.
XfcePanel::XfcePanel(QProcessEnvironment environment, bool atTop)
{
    // Must come before the daemon starts, as the daemon reads its channels from this folder.
    writeConfiguration(atTop);
    environment.insert(QStringLiteral("HOME"), home_.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.file(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home_.file(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home_.file(QStringLiteral("data")));
    environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1")); // no accessibility bus to wait for
    // Returns once the program has started or failed to; its error output shows up in the test's
    // own.
    const auto launch = [&environment](const QString& program, const QStringList& arguments = {}) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(program, arguments);
        process->waitForStarted();
        return process;
    };
    settings_ = launch(settingsDaemon());
    panel_ = launch(QStringLiteral("xfce4-panel"), {QStringLiteral("--disable-wm-check")}); // a bench runs none
}

XfcePanel::~XfcePanel()
{
    end(*panel_);
    end(*settings_);
}

// The daemon lies outside the search path, so its usual library folders are tried in order and the
// first hit wins; empty when none has it.
QString XfcePanel::settingsDaemon()
{
    for (const char* folder : {"/usr/lib/x86_64-linux-gnu", "/usr/lib/aarch64-linux-gnu", "/usr/lib", "/usr/libexec"}) {
        const QString path = QLatin1String(folder) + QStringLiteral("/xfce4/xfconf/xfconfd");
        if (QFile::exists(path))
            return path;
    }
    return {};
}

bool XfcePanel::available()
{
    return !settingsDaemon().isEmpty() && !QStandardPaths::findExecutable(QStringLiteral("xfce4-panel")).isEmpty();
}

// Blocks until the watcher answers. An error, as when no watcher is on the bus, counts as no host.
// Properties.Get wraps its value in a variant, which has to be unwrapped before the boolean can be
// read.
bool XfcePanel::hostRegistered(QDBusConnection& bus)
{
    const QDBusMessage answer = bus.call(
        QDBusMessage::createMethodCall(QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"))
        << QStringLiteral("org.kde.StatusNotifierWatcher") << QStringLiteral("IsStatusNotifierHostRegistered"));
    return answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty()
        && answer.arguments().first().value<QDBusVariant>().variant().toBool();
}

// The folder must agree with the XDG_CONFIG_HOME set in the constructor, and the file's name with
// the channel's. The id 1 in plugin-ids refers to the plugin-1 entry further down, the tray. With
// `atTop` the position reads p=6;x=0;y=0.
void XfcePanel::writeConfiguration(bool atTop) const
{
    const QString channels = home_.file(QStringLiteral("config/xfce4/xfconf/xfce-perchannel-xml"));
    QDir().mkpath(channels);
    QFile panel(channels + QStringLiteral("/xfce4-panel.xml"));
    if (!panel.open(QIODevice::WriteOnly))
        return;
    // Position 6 is the top edge's middle, 10 the bottom's; length 1 % grows to what it holds.
    panel.write(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=%1;x=0;y=0"/>
      <property name="length" type="uint" value="1"/>
      <property name="length-adjust" type="bool" value="true"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="30"/>
      <property name="plugin-ids" type="array"><value type="int" value="1"/></property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
)")
                    .arg(atTop ? 6 : 10)
                    .toUtf8());
}

} // namespace nimbrel::testing
