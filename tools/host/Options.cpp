/*
 * Turns the host's arguments into HostOptions and touches nothing else. Parser walks the list once
 * with a cursor, and each option's handler consumes its own values. The first error stops the walk
 * and is the only message kept. After a clean walk, Check rejects combinations that conflict
 * unless help was asked for. Run then returns either the options or that one error line, and
 * kUsage describes the same options for the user.
 */
#include "tools/host/Options.h"

#include <charconv>

namespace kv::host {

const char* const kUsage =
    "usage: kelvoran-host [--plugin PATH | --plugin-name NAME] [--image FILE | --raw WIDTH HEIGHT CHANNELS FILE]\n"
    "                     [--folder DIR] [--eight-bit [on|off]] [--start] [--save FILE] [--save-raw FILE]\n"
    "                     [--print-plugins] [--print-log] [--print-state] [--commands] [--print-gauge]\n"
    "                     [--screenshot FILE] [--interactive] [--release-during-run] [--help]\n"
    "  Without --plugin the host loads the plug-ins beside its own executable, as the\n"
    "  real host does: the libraries named P64I*.DLL (64-bit host) or PI*.DLL (32-bit\n"
    "  host), any case (.so natively); one that does not load or lacks an export is\n"
    "  skipped with a line.\n"
    "  --plugin PATH    load only this plug-in library, whatever its name\n"
    "  --plugin-name NAME  use the plug-in found that reports this name (default: the only one)\n"
    "  --image FILE     open a TIFF (grey or RGB, 8, 16 or 32 bits per sample)\n"
    "  --raw W H C FILE open little-endian float32 planes (code 0, then 2, then 3; C is 1 or 3)\n"
    "  --folder DIR     type DIR into the dialog's folder box\n"
    "  --eight-bit [on|off]  check (on, the default) or clear \"Image is 8 bit\"\n"
    "  --start          click Start\n"
    "  --save FILE      write the image as a 16-bit TIFF afterwards\n"
    "  --save-raw FILE  write the image as float32 planes, in the --raw layout\n"
    "  --print-plugins  print each plug-in registered (\"plug-in FILE: NAME\") and the one used (\"using FILE\")\n"
    "  --print-log      print the dialog's log afterwards\n"
    "  --print-state    print the folder box and the 8-bit box as the dialog opened\n"
    "  --commands       print the callback commands received, one per line\n"
    "  --print-gauge    print each gauge value seen while Start ran (\"gauge V start 0|1 ticks T paints P\":\n"
    "                   Start's state, the host's 100 ms timer ticks and the gauge's repaints so far),\n"
    "                   then \"after start 0|1\"\n"
    "  --screenshot FILE  save a picture of the dialog (BMP) as the gauge first shows 25 to 75 % while Start\n"
    "                   runs (builds with windows)\n"
    "  --interactive    show the windows and run until the host window is closed (not with --start)\n"
    "  --release-during-run  as a host closing mid-run: release the plug-in (pi_finalize) and unload it\n"
    "                   while Start runs, at its first gauge value; then print \"released during run\"\n";

namespace {

constexpr int32_t kMaxSide = 65535; // what the 16-bit TIFF can hold, and far more than a test needs

// Accepts only a whole string that is a decimal number from 1 to max: "12" gives 12, while "12x"
// (ptr stops short of end), "0", "-3", "+5" and a value past int32_t (ec is result_out_of_range)
// all give nothing.
std::optional<int32_t> ParsePositive(const std::string& text, int32_t max)
{
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty() || value < 1 || value > max)
        return std::nullopt;
    return value;
}

// Keeps a cursor into args_ that each handler moves past whatever it consumes; args_ is only
// referenced, so the vector must outlive the Parser.
class Parser {
public:
    explicit Parser(const std::vector<std::string>& args) : args_(args) {}

    ParsedOptions Run()
    {
        // The walk ends at the first error, so later arguments are never read or judged.
        while (pos_ < args_.size() && error_.empty())
            Option(args_[pos_++]);
        // Conflicts are checked only once every argument has parsed.
        if (error_.empty())
            Check();
        if (!error_.empty())
            return {std::nullopt, error_};
        return {options_, {}};
    }

private:
    // Only the first message is kept, so the error always names the earliest problem found.
    void Fail(std::string message)
    {
        if (error_.empty())
            error_ = std::move(message);
    }

    // The next argument as the value of option name, or nothing (and an error).
    std::optional<std::string> Value(const std::string& name)
    {
        // At the end of args the option lacks its value; otherwise the next argument is taken
        // whatever it looks like, so "--folder --start" sets the folder to "--start".
        if (pos_ >= args_.size()) {
            Fail("option " + name + " needs a value");
            return std::nullopt;
        }
        return args_[pos_++];
    }

    void Text(const std::string& name, std::optional<std::string>& slot)
    {
        // A repeated option is refused before its value is consumed, and the error ends the walk.
        if (slot) {
            Fail("option " + name + " given twice");
            return;
        }
        // When Value fails, slot stays empty and the error is already set.
        slot = Value(name);
    }

    void Flag(const std::string& name, bool& slot)
    {
        // Setting slot again below changes nothing, because the error already ends the walk.
        if (slot)
            Fail("option " + name + " given twice");
        slot = true;
    }

    // --eight-bit alone checks the box; "on" or "off" may follow.
    void EightBit()
    {
        if (options_.eightBit) {
            Fail("option --eight-bit given twice");
            return;
        }
        // Defaults to on. The next argument is consumed only when it is exactly "on" or "off". So
        // "--eight-bit --start" checks the box and still reads --start, and "--eight-bit ON"
        // leaves "ON" to fail as an unknown option.
        options_.eightBit = true;
        if (pos_ < args_.size() && (args_[pos_] == "on" || args_[pos_] == "off"))
            options_.eightBit = args_[pos_++] == "on";
    }

    void Raw()
    {
        if (options_.raw) {
            Fail("option --raw given twice");
            return;
        }
        // pos_ never exceeds args_.size() here, so the subtraction cannot wrap; fewer than four
        // arguments left is an error.
        if (args_.size() - pos_ < 4) {
            Fail("option --raw needs WIDTH HEIGHT CHANNELS FILE");
            return;
        }
        const auto width = ParsePositive(args_[pos_], kMaxSide);
        const auto height = ParsePositive(args_[pos_ + 1], kMaxSide);
        // The range 1 to 3, with 2 refused next, leaves only 1 or 3 channels.
        const auto channels = ParsePositive(args_[pos_ + 2], 3);
        // Width and height are judged before channels, so with both wrong only the size error is
        // reported.
        if (!width || !height)
            Fail("--raw: WIDTH and HEIGHT must be whole numbers from 1 to 65535");
        else if (!channels || *channels == 2)
            Fail("--raw: CHANNELS must be 1 or 3");
        else
            options_.raw = RawInput{*width, *height, *channels, args_[pos_ + 3]};
        // All four arguments are skipped whether or not they parsed; with an error set, the walk
        // stops next.
        pos_ += 4;
    }

    // pos_ already points past arg, so each handler reads its values from there.
    void Option(const std::string& arg)
    {
        if (arg == "--help" || arg == "-h")
            options_.help = true;
        else if (arg == "--plugin") {
            // An empty plugin means the folder search, so an explicit empty path is refused; if
            // Value already failed, its message stands.
            if (!options_.plugin.empty())
                return Fail("option --plugin given twice");
            if (auto value = Value(arg))
                options_.plugin = *value;
            if (options_.plugin.empty() && error_.empty())
                Fail("option --plugin needs a non-empty path");
        } else if (arg == "--image")
            Text(arg, options_.image);
        else if (arg == "--raw")
            Raw();
        else if (arg == "--folder")
            Text(arg, options_.folder);
        else if (arg == "--save")
            Text(arg, options_.save);
        else if (arg == "--save-raw")
            Text(arg, options_.saveRaw);
        else if (arg == "--plugin-name")
            Text(arg, options_.pluginName);
        else if (arg == "--eight-bit")
            EightBit();
        else if (arg == "--print-plugins")
            Flag(arg, options_.printPlugins);
        else if (arg == "--start")
            Flag(arg, options_.start);
        else if (arg == "--print-log")
            Flag(arg, options_.printLog);
        else if (arg == "--print-state")
            Flag(arg, options_.printState);
        else if (arg == "--commands")
            Flag(arg, options_.printCommands);
        else if (arg == "--print-gauge")
            Flag(arg, options_.printGauge);
        else if (arg == "--screenshot")
            Text(arg, options_.screenshot);
        else if (arg == "--release-during-run")
            Flag(arg, options_.releaseDuringRun);
        else if (arg == "--interactive")
            Flag(arg, options_.interactive);
        else
            Fail("unknown option '" + arg + "'");
    }

    void Check()
    {
        // With help, no conflict is checked; otherwise only the first conflict in this order is
        // reported.
        if (options_.help)
            return;
        if (!options_.plugin.empty() && options_.pluginName)
            Fail("--plugin and --plugin-name cannot be used together");
        else if (options_.image && options_.raw)
            Fail("--image and --raw cannot be used together");
        else if ((options_.save || options_.saveRaw) && !options_.image && !options_.raw)
            Fail("--save and --save-raw need an image (--image or --raw)");
        else if (options_.interactive && options_.start)
            Fail("--interactive cannot be used with --start");
    }

    const std::vector<std::string>& args_;
    std::size_t pos_ = 0;
    HostOptions options_;
    std::string error_;
};

} // namespace

// The temporary Parser lives only within this expression, so the referenced args outlive it.
ParsedOptions ParseOptions(const std::vector<std::string>& args)
{
    return Parser(args).Run();
}

} // namespace kv::host
