// MODD, the data command of the TEEWISE suite: the club's courses in and out, a check of
// the club folder, and backups and their restore.

#include <string>
#include <vector>

#include "archive/machine_backups.h"
#include "data/data_command.h"
#include "platform/command_program.h"

int main(int argc, char** argv) {
  return platform::RunCommandProgram(
      "MODD", argc, argv, [](platform::CommandMachine& machine, const std::vector<std::string>& arguments) {
        data::DataMachine data{machine.files, machine.clock, ".", machine.out, machine.err, archives::MachineBackups()};
        return data::RunDataCommand(data, arguments);
      });
}
