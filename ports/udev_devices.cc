// The terminal devices of the machine, from udev: the system's own device
// database where its daemon runs, the kernel's device tree where it does not.
#include <libudev.h>

#include <memory>
#include <stdexcept>

#include "ports/serial_device.h"

namespace radiobench::ports {

namespace {

struct UdevFree {
  void operator()(udev* u) const { udev_unref(u); }
  void operator()(udev_enumerate* e) const { udev_enumerate_unref(e); }
  void operator()(udev_device* d) const { udev_device_unref(d); }
};
template <typename T>
using UdevPtr = std::unique_ptr<T, UdevFree>;

constexpr const char* kUsbAttributes[] = {"manufacturer", "product", "serial"};

SerialDevice Describe(udev_device* device) {
  SerialDevice described;
  described.node = udev_device_get_devnode(device);
  if (const char* type = udev_device_get_sysattr_value(device, "type")) described.uartType = type;
  udev_list_entry* entry = nullptr;
  udev_list_entry_foreach(entry, udev_device_get_properties_list_entry(device)) {
    const char* value = udev_list_entry_get_value(entry);
    described.properties[udev_list_entry_get_name(entry)] = value ? value : "";
  }
  udev_list_entry_foreach(entry, udev_device_get_devlinks_list_entry(device)) {
    described.links.push_back(udev_list_entry_get_name(entry));
  }
  // Borrowed from `device`, which frees it.
  udev_device* usb = udev_device_get_parent_with_subsystem_devtype(device, "usb", "usb_device");
  if (usb != nullptr) {
    described.usb = true;
    for (const char* attribute : kUsbAttributes) {
      if (const char* value = udev_device_get_sysattr_value(usb, attribute)) {
        described.usbAttributes[attribute] = value;
      }
    }
  }
  return described;
}

}  // namespace

std::vector<SerialDevice> FindSerialDevices() {
  UdevPtr<udev> context(udev_new());
  if (!context) throw std::runtime_error("udev cannot be opened");
  UdevPtr<udev_enumerate> search(udev_enumerate_new(context.get()));
  if (!search || udev_enumerate_add_match_subsystem(search.get(), "tty") < 0 ||
      udev_enumerate_scan_devices(search.get()) < 0) {
    throw std::runtime_error("udev cannot list the terminal devices");
  }
  std::vector<SerialDevice> devices;
  udev_list_entry* entry = nullptr;
  udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(search.get())) {
    UdevPtr<udev_device> device(
        udev_device_new_from_syspath(context.get(), udev_list_entry_get_name(entry)));
    // A device that went away since the scan, or one without a node in /dev.
    if (!device || udev_device_get_devnode(device.get()) == nullptr) continue;
    devices.push_back(Describe(device.get()));
  }
  return devices;
}

}  // namespace radiobench::ports
