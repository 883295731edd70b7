/*
 * Turns the program's arguments into a CommandLine and answers those that need no game.
 * ArgumentsOf drops the program's name, ParseCommandLine looks each option up in a table and
 * writes through the row's member pointer, and AnswerCommandLine prints the help, version or error
 * and gives the exit code. HelpText is built from the same table, so a new row is both parsed and
 * listed.
 */
#include "shell/app/command_line.h"

#include <ostream>

#include "core/build_info.h"

namespace {

// A row without an `argument` must set `flag` and a row with one must set `value`: the parser
// writes through that pointer without a null check.
constexpr OptionSpec kOptions[] = {
    {"help", 'h', nullptr, "show this help and exit", &CommandLine::help},
    {"version", 'V', nullptr, "show the version and exit", &CommandLine::version},
    {"data-dir", 0, "DIR", "look for the game's data in DIR first", nullptr,
     &CommandLine::data_dir},
    {"replay", 0, "FILE", "watch a replay (Escape ends it)", nullptr, &CommandLine::replay},
    {"verify-replay", 0, "FILE",
     "play a replay without a window as fast as it goes and check it against its recording",
     nullptr, &CommandLine::verify_replay},
    {"verbose", 'v', nullptr,
     "tell on stderr what the window and the sound met (the OpenGL driver, the sound "
     "system's own messages)",
     &CommandLine::verbose},
};

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

std::string Spelled(const OptionSpec& spec) { return std::string("--") + spec.name; }

const OptionSpec* FindLong(std::span<const OptionSpec> table, const std::string& name) {
  for (const OptionSpec& spec : table)
    if (name == spec.name) return &spec;
  return nullptr;
}

const OptionSpec* FindShort(std::span<const OptionSpec> table, char c) {
  for (const OptionSpec& spec : table)
    if (spec.short_name != 0 && spec.short_name == c) return &spec;
  return nullptr;
}

}  // namespace

std::span<const OptionSpec> Options() { return kOptions; }

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args,
                                   std::span<const OptionSpec> table) {
  ParsedCommandLine parsed;
  // The result is a copy that keeps the options read before the mistake, so `error` must be looked
  // at first.
  auto fail = [&](const std::string& message) {
    parsed.error = message;
    return parsed;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      if (i + 1 < args.size()) return fail("unexpected argument " + Quoted(args[i + 1]));
      break;
    }
    const OptionSpec* spec = nullptr;
    std::optional<std::string> attached;  // the value after '='
    if (arg.starts_with("--")) {
      const size_t equals = arg.find('=');
      // For "--replay=a=b" `equals` is 8, so six characters from position 2 give "replay" and the
      // value is "a=b". Without '=' the count is npos, which takes the rest.
      spec = FindLong(table, arg.substr(2, equals == std::string::npos ? equals : equals - 2));
      if (!spec) return fail("unknown option " + Quoted(arg.substr(0, equals)));
      if (equals != std::string::npos) attached = arg.substr(equals + 1);
    } else if (arg.size() == 2 && arg[0] == '-' && arg[1] != '-') {
      spec = FindShort(table, arg[1]);
      if (!spec) return fail("unknown option " + Quoted(arg));
    } else {
      // Joined short options such as "-vh" end here as unknown; a lone "-" or an empty argument
      // counts as unexpected.
      return fail(arg.starts_with("-") && arg != "-" ? "unknown option " + Quoted(arg)
                                                     : "unexpected argument " + Quoted(arg));
    }

    if (!spec->argument) {
      if (attached) return fail("option " + Quoted(Spelled(*spec)) + " takes no value");
      parsed.options.*spec->flag = true;
      continue;
    }
    if (!attached) {
      if (i + 1 >= args.size())
        return fail("option " + Quoted(Spelled(*spec)) + " needs a " + spec->argument);
      // The next argument is taken whatever it looks like: "--replay --verbose" makes "--verbose"
      // the file name. Moving `i` keeps it from being read again as an option.
      attached = args[++i];
    }
    // Refused because an empty string is also what the field holds when the option is absent.
    if (attached->empty())
      return fail("option " + Quoted(Spelled(*spec)) + " needs a " + spec->argument +
                  ", not an empty one");
    parsed.options.*spec->value = *attached;
  }
  return parsed;
}

std::string HelpText(std::span<const OptionSpec> table) {
  std::string text =
      "Usage: vendral [OPTION]...\n"
      "Vendral: a small top-down action game in a dark dungeon lit by its spells.\n"
      "\n"
      "Options:\n";
  std::vector<std::string> heads;
  size_t width = 0;
  for (const OptionSpec& spec : table) {
    std::string head = spec.short_name ? std::string("-") + spec.short_name + ", " : "    ";
    head += Spelled(spec);
    if (spec.argument) head += std::string(" ") + spec.argument;
    width = std::max(width, head.size());
    heads.push_back(head);
  }
  // The widest head, "--verify-replay FILE" with its indent, is 24 characters; "-h, --help" is 10
  // and gets 16 spaces, so the descriptions share a column.
  for (size_t i = 0; i < table.size(); ++i)
    text += "  " + heads[i] + std::string(width - heads[i].size() + 2, ' ') + table[i].description +
            "\n";
  text +=
      "\n"
      "The game's data is looked for in DIR, then in $VENDRAL_DATA_DIR, then in\n"
      "the installed data folder, then in gfx/ beside the program.\n"
      "Keys, files and more: man 6 vendral\n";
  return text;
}

std::string VersionText() { return std::string("vendral ") + VendralVersion() + "\n"; }

std::optional<int> AnswerCommandLine(const ParsedCommandLine& parsed, std::ostream& out,
                                     std::ostream& err) {
  // An error wins over the help: "--help --bogus" prints the error and returns 2.
  if (!parsed.error.empty()) {
    err << "vendral: " << parsed.error << " (vendral --help lists the options)\n";
    return 2;
  }
  if (parsed.options.help) {
    out << HelpText();
    return 0;
  }
  if (parsed.options.version) {
    out << VersionText();
    return 0;
  }
  return std::nullopt;
}

std::vector<std::string> ArgumentsOf(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return args;
}
