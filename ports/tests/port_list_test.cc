// The port finder's listing, on device lists of machines we do not have.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ports/serial_device.h"

namespace radiobench::ports {
namespace {

SerialDevice OnBoard(std::string node, std::string type) {
  return {.node = std::move(node), .uartType = std::move(type)};
}

// An adapter on a machine where the udev daemon runs: names from its
// database, and the stable link it made.
SerialDevice AdapterWithDaemon() {
  return {.node = "/dev/ttyUSB0",
          .usb = true,
          .properties = {{"ID_VENDOR_FROM_DATABASE", "Future Technology Devices International, Ltd"},
                         {"ID_MODEL_FROM_DATABASE", "FT232 Serial (UART) IC"},
                         {"ID_SERIAL_SHORT", "A10KZ3B7"},
                         {"DEVNAME", "/dev/ttyUSB0"}},
          .usbAttributes = {{"manufacturer", "FTDI"}, {"product", "FT232R USB UART"}, {"serial", "A10KZ3B7"}},
          .links = {"/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0",
                    "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10KZ3B7-if00-port0"}};
}

// The same kind of adapter in a container: no daemon, so no properties and
// no links, only what the USB device says of itself.
SerialDevice AdapterWithoutDaemon() {
  return {.node = "/dev/ttyUSB1",
          .usb = true,
          .usbAttributes = {{"manufacturer", "Prolific Technology Inc. "}, {"product", "USB-Serial Controller"}}};
}

TEST(PortList, ListsAdaptersAndUartPortsWithTheLineThatChoosesThem) {
  struct Case {
    const char* what;
    std::vector<SerialDevice> devices;
    std::vector<std::string> lines;
  };
  SerialDevice hostile = AdapterWithoutDaemon();
  hostile.usbAttributes["product"] = "Cable\x1b]0;owned\x07\n";
  SerialDevice oddLink = AdapterWithDaemon();
  oddLink.links = {"/dev/serial/by-id/usb-Bench's_cable-if00"};
  oddLink.properties.clear();
  oddLink.usbAttributes.clear();
  const Case cases[] = {
      {"daemon: database names and the stable link",
       {AdapterWithDaemon()},
       {"export RADIOBENCH_COM1=/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10KZ3B7-if00-port0"
        "  # Future Technology Devices International, Ltd FT232 Serial (UART) IC, serial A10KZ3B7"
        " (/dev/ttyUSB0)"}},
      {"container: the USB device's own attributes and the kernel's name",
       {AdapterWithoutDaemon()},
       {"export RADIOBENCH_COM1=/dev/ttyUSB1  # Prolific Technology Inc. USB-Serial Controller"}},
      {"on-board ports with a UART only; virtual terminals and pseudo-terminals never",
       {OnBoard("/dev/ttyS0", "4"), OnBoard("/dev/ttyS1", "0"), OnBoard("/dev/ttyS2", ""),
        {.node = "/dev/tty0"}, {.node = "/dev/ptmx"}, {.node = "/dev/pts/3"}, OnBoard("/dev/ttyS4", "4")},
       {"export RADIOBENCH_COM1=/dev/ttyS0  # on-board port",
        "export RADIOBENCH_COM1=/dev/ttyS4  # on-board port"}},
      {"control characters from an adapter never reach the terminal",
       {hostile},
       {"export RADIOBENCH_COM1=/dev/ttyUSB1  # Prolific Technology Inc. Cable?]0;owned??"}},
      {"a link the shell would split is quoted; an adapter that says nothing is still listed",
       {oddLink},
       {"export RADIOBENCH_COM1='/dev/serial/by-id/usb-Bench'\\''s_cable-if00'  # USB adapter (/dev/ttyUSB0)"}},
      {"nothing to list",
       {OnBoard("/dev/ttyS1", "0"), {.node = "/dev/console"}},
       {"no serial port found (a USB adapter shows here once plugged in)"}},
  };
  for (const Case& c : cases) EXPECT_EQ(PortLines(c.devices), c.lines) << c.what;
}

// Whatever this machine has: the enumeration goes through udev without a
// failure, and an on-board port the kernel shows is among what it finds.
TEST(PortList, EnumeratesThisMachine) {
  std::vector<SerialDevice> devices = FindSerialDevices();
  for (const SerialDevice& device : devices) EXPECT_TRUE(device.node.starts_with("/dev/")) << device.node;
  if (std::filesystem::exists("/sys/class/tty/ttyS0") && std::filesystem::exists("/dev/ttyS0")) {
    auto ttyS0 = std::find_if(devices.begin(), devices.end(),
                              [](const SerialDevice& d) { return d.node == "/dev/ttyS0"; });
    ASSERT_NE(ttyS0, devices.end());
    EXPECT_TRUE(ttyS0->uartType.has_value());
    EXPECT_FALSE(ttyS0->usb);
  }
  EXPECT_FALSE(PortLines(devices).empty());
}

}  // namespace
}  // namespace radiobench::ports
