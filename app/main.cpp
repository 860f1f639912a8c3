// quillmarsh: the game, played headless.

#include <exception>
#include <iostream>

#include "app/Options.h"
#include "app/Runner.h"

// Turns the arguments into options and hands them to the runner, whose result becomes the exit
// code.
int main(int argc, char** argv) {
  const app::CommandLine commandLine = app::parseCommandLine(argc, argv, std::cout);
  if (!commandLine.options) return commandLine.exitCode;
  try {
    app::Runner runner(*commandLine.options, std::cout);
    return runner.run();
  } catch (const std::exception& e) {
    // Flushed first so that game output already written comes before the error.
    std::cout.flush();
    std::cerr << "quillmarsh: stopped: " << e.what() << '\n';
    return 3;
  }
}
