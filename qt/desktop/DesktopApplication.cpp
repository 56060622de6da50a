// SPDX-License-Identifier: MIT
// The program on the session bus: the app id's name and org.freedesktop.Application, for the desktop and for later
// starts.
#include "desktop/DesktopApplication.h"

#include <malloc.h>
#include <unistd.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QVariantMap>

namespace stackle {
namespace {

const QString kInterface = QStringLiteral("org.freedesktop.Application");
// An activation token or a startup id is a few dozen characters. Platform data larger than this,
// or with more entries, is no desktop's: it is refused before anything is made of it, as its
// copies would hold the user-interface thread and the memory for nothing.
constexpr qsizetype kPlatformDataLimit = 4096;
constexpr int kPlatformEntriesLimit = 32;
// The app id's name as a path, as the interface asks.
const QString kObjectPath = QStringLiteral("/io/github/stackle/Stackle");

// A value of the platform data: a string, or a string in a variant.
std::string PlatformText(const QVariantMap& data, const char* key) {
  QVariant value = data.value(QLatin1String(key));
  if (value.userType() == qMetaTypeId<QDBusVariant>()) value = qvariant_cast<QDBusVariant>(value).variant();
  return value.userType() == QMetaType::QString ? value.toString().toStdString() : std::string();
}

// Whether the platform data (a{sv}, still marshalled) stays within the limits: its keys and its
// values' strings, counted as they are read, the reading stopped at the first entry too many.
// Every map opened is closed again, or the message would stay referenced.
bool PlatformDataFits(const QVariant& argument) {
  const auto map = qvariant_cast<QDBusArgument>(argument);
  map.beginMap();
  qsizetype size = 0;
  int entries = 0;
  while (!map.atEnd() && ++entries <= kPlatformEntriesLimit && size <= kPlatformDataLimit) {
    QString key;
    QDBusVariant value;
    map.beginMapEntry();
    map >> key >> value;
    map.endMapEntry();
    size += key.size();
    if (value.variant().userType() == QMetaType::QString) size += value.variant().toString().size();
  }
  const bool fits = map.atEnd() && entries <= kPlatformEntriesLimit && size <= kPlatformDataLimit;
  map.endMap();
  return fits;
}

// The bus's id: a unique name (":1.42") means one program only on the bus that gave it.
QString BusId(const QDBusConnection& bus) {
  const QDBusReply<QString> id = bus.interface()->call(QStringLiteral("GetId"));
  return id.isValid() ? id.value() : QString();
}

bool OfThisUser(const QDBusConnection& bus, const QString& name) {
  const QDBusReply<uint> uid = bus.interface()->serviceUid(name);
  return uid.isValid() && uid.value() == ::getuid();
}

}  // namespace

class ApplicationObject final : public QDBusVirtualObject {
 public:
  explicit ApplicationObject(std::function<void(const Activation&)> raise) : raise_(std::move(raise)) {}

  QString introspect(const QString&) const override {
    return QStringLiteral(
        "<interface name=\"org.freedesktop.Application\">"
        "<method name=\"Activate\"><arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/></method>"
        "<method name=\"Open\"><arg type=\"as\" name=\"uris\" direction=\"in\"/>"
        "<arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/></method>"
        "<method name=\"ActivateAction\"><arg type=\"s\" name=\"action_name\" direction=\"in\"/>"
        "<arg type=\"av\" name=\"parameter\" direction=\"in\"/>"
        "<arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/></method>"
        "</interface>");
  }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.type() != QDBusMessage::MethodCallMessage || message.interface() != kInterface) return false;
    const QString member = message.member();
    const QString signature = message.signature();
    int platformAt = -1;
    if (member == QLatin1String("Activate") && signature == QLatin1String("a{sv}")) platformAt = 0;
    // Stackle opens no files: opening any brings the window forward, as a start with them would.
    if (member == QLatin1String("Open") && signature == QLatin1String("asa{sv}")) platformAt = 1;
    if (member == QLatin1String("ActivateAction") && signature == QLatin1String("sava{sv}")) {
      connection.send(message.createErrorReply(
          QDBusError::InvalidArgs,
          QStringLiteral("Stackle has no action \"%1\".").arg(message.arguments().value(0).toString())));
      return true;
    }
    if (platformAt < 0) return false;
    // A session bus has only the player's programs on it; one that lets others on does not
    // reach the window through this.
    if (!OfThisUser(connection, message.service())) {
      connection.send(message.createErrorReply(QDBusError::AccessDenied, QStringLiteral("Not the player's program.")));
      return true;
    }
    if (!PlatformDataFits(message.arguments().value(platformAt))) {
      connection.send(message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("Platform data too large.")));
      // What the call took (the message, its copies) goes back to the system now rather than
      // staying with the program.
      ::malloc_trim(0);
      return true;
    }
    const auto data = qdbus_cast<QVariantMap>(message.arguments().value(platformAt));
    raise_({PlatformText(data, "activation-token"), PlatformText(data, "desktop-startup-id")});
    connection.send(message.createReply());
    return true;
  }

 private:
  std::function<void(const Activation&)> raise_;
};

DesktopApplication::DesktopApplication(std::function<void(const Activation&)> raise) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  object_ = std::make_unique<ApplicationObject>(std::move(raise));
  if (!bus.registerVirtualObject(kObjectPath, object_.get(), QDBusConnection::SingleNode)) {
    object_.reset();
    return;
  }
  bus.interface()->registerService(QLatin1String(kAppId), QDBusConnectionInterface::QueueService,
                                   QDBusConnectionInterface::DontAllowReplacement);
  if (const QString id = BusId(bus); !id.isEmpty()) address_ = (id + u' ' + bus.baseService()).toStdString();
}

DesktopApplication::~DesktopApplication() {
  if (!object_) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.unregisterService(QLatin1String(kAppId));
  bus.unregisterObject(kObjectPath);
}

BusAnswer ActivateOverBus(const std::string& address, const Activation& activation,
                          std::chrono::milliseconds patience) {
  const QStringList parts = QString::fromStdString(address).split(u' ');
  if (parts.size() != 2) return BusAnswer::NotThere;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || BusId(bus) != parts[0] || !OfThisUser(bus, parts[1])) return BusAnswer::NotThere;
  QVariantMap data;
  if (!activation.activationToken.empty()) {
    data.insert(QStringLiteral("activation-token"), QString::fromStdString(activation.activationToken));
  }
  if (!activation.startupId.empty()) {
    data.insert(QStringLiteral("desktop-startup-id"), QString::fromStdString(activation.startupId));
  }
  QDBusMessage call = QDBusMessage::createMethodCall(parts[1], kObjectPath, kInterface, QStringLiteral("Activate"));
  call << data;
  const QDBusMessage reply =
      bus.call(call, QDBus::Block, static_cast<int>(std::max<std::int64_t>(patience.count(), 1)));
  if (reply.type() == QDBusMessage::ReplyMessage) return BusAnswer::Raised;
  // The program ended since it wrote where it was.
  return reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ? BusAnswer::NotThere
                                                                                         : BusAnswer::NoAnswer;
}

}  // namespace stackle
