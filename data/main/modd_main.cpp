// MODD, the data command of the TEEWISE suite: the club's courses in and out, a check of
// the club folder, and backups and their restore.

#include <string>
#include <vector>

#include "data/data_command.h"
#include "platform/archive/machine_backups.h"
#include "platform/command_program.h"

int main(int argc, char** argv) {
  return platform::RunCommandProgram(
      "MODD", argc, argv, [](platform::CommandMachine& machine, const std::vector<std::string>& arguments) {
        data::DataMachine data{machine.files, machine.clock, ".", machine.out, machine.err, platform::MachineBackups()};
        return data::RunDataCommand(data, arguments);
      });
}
