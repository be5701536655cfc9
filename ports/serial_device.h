// What the machine's device database says about one terminal device, and
// the port finder's listing made from it: which of them are serial ports a
// radio can hang on, and the line that points COM1 at each.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace radiobench::ports {

struct SerialDevice {
  std::string node;  // "/dev/ttyUSB0"
  // Sits on a USB adapter (a USB device above it in the device tree).
  bool usb = false;
  // The port's "type" attribute where its driver has one: the UART the
  // kernel found, "0" when there is none behind the name.
  std::optional<std::string> uartType;
  // udev's properties of the device (empty where the udev daemon does not
  // run, in a container for one): ID_VENDOR_FROM_DATABASE, ID_MODEL, ...
  std::map<std::string, std::string> properties;
  // The USB device's own attributes (manufacturer, product, serial), read
  // whether or not the daemon runs.
  std::map<std::string, std::string> usbAttributes;
  // The device's links, as udev made them ("/dev/serial/by-id/...").
  std::vector<std::string> links;
};

// Every terminal device the database knows, in its order.
std::vector<SerialDevice> FindSerialDevices();

// One line for each device a radio can hang on (a USB adapter, an on-board
// port with a UART), setting RADIOBENCH_COM1 to its stable name where it
// has one; one line saying none was found when there is none.
std::vector<std::string> PortLines(const std::vector<SerialDevice>& devices);

}  // namespace radiobench::ports
