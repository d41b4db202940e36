#pragma once
#include <string>

// The identifier the save record is bound to.
class DeviceIdentity {
  public:
    static constexpr const char* kFileName = "device-id";
    // `option` when given; else the first line of `machineIdPath`, trimmed, when it has one; else an
    // identifier of 32 lowercase hexadecimal digits made once at random and kept in <dataDir>/device-id,
    // so later runs read the same one back. Never empty.
    static std::string resolve(const std::string& option, const std::string& dataDir,
                               const std::string& machineIdPath = "/etc/machine-id");
};
