// Writes the bash completion of tavro's command line from the command table, so that the
// names it offers are always those the program takes:
//   tavro_make_completion OUT
// Completes the options, the command names (short names, IDs, numbers) after --run, --explain
// and --commands, each command's parameter names after "CMD:", and files elsewhere.
#include "res/command_table.h"

#include <cstdio>
#include <string>

namespace {
// The options, as --help lists them; those that take a value end in "=" in the =-form.
const char* const kOptions[] = {"--run", "--explain", "--report", "--output", "--output-dir", "--pane", "--at",
                                "--format", "--jobs", "--threads", "--commands", "--full-size", "--list-commands", "--json",
                                "--lang", "--help", "--version", "-h", "-j"};

// Gathers three word lists, then splices them into a fixed bash text: every command name for
// _tavro_commands, one case arm per command for _tavro_params, and the options for compgen. The
// names go in unescaped, so neither the table nor kOptions may hold blanks, quotes or other
// characters special to the shell.
std::string Script()
{
    std::string strNames, strCases;
    for (const CCommandDesc& cmd : CommandTable()) {
        const std::string strNumber = std::to_string(cmd.nID);
        // Each name is led by a space, so the list starts with one that substr(1) drops below. The
        // table must hold at least one command: on an empty string substr(1) throws
        // std::out_of_range.
        strNames += std::string(" ") + cmd.pszShortName + " " + cmd.pszIdName + " " + strNumber;
        std::string strParams;
        // The separator goes only between names. A command without parameters gets params="", and
        // the loop over its names then offers nothing.
        for (const CParamDesc& param : cmd.Params())
            strParams += std::string(strParams.empty() ? "" : " ") + param.pszName;
        // The three spellings share one arm, so whichever was typed before the colon finds the
        // same parameters. A word that matches no arm leaves params empty.
        strCases += std::string("        ") + cmd.pszShortName + "|" + cmd.pszIdName + "|" + strNumber + ") params=\"" +
                    strParams + "\" ;;\n";
    }
    std::string strOptions;
    for (const char* pszOption : kOptions)
        strOptions += std::string(strOptions.empty() ? "" : " ") + pszOption;

    // With "sobel:T1=25,sobel:T" typed, the list function splits at the last comma into head
    // "sobel:T1=25," and last "sobel:T", then into cmd "sobel", done "sobel:" and word "T", and
    // offers head, done and each matching name with "=". Bash replaces only what follows the last
    // colon or equals sign, so _tavro finally cuts "sobel:T1=25,sobel:" off each reply, leaving
    // "T1=". Without that cut the typed part would appear twice. The nospace option lets a value,
    // colon or comma follow directly.
    return "# bash completion for tavro, written from its command table at build time.\n"
           "\n"
           "_tavro_commands=\"" + strNames.substr(1) + "\"\n"
           "\n"
           "# The parameter names of one command (by short name, ID or number).\n"
           "_tavro_params()\n"
           "{\n"
           "    local params=\n"
           "    case \"$1\" in\n" + strCases +
           "    esac\n"
           "    printf '%s' \"$params\"\n"
           "}\n"
           "\n"
           "# Completes the last of \"CMD[:NAME=VALUE...][,CMD...]\": a command name, or after its colon\n"
           "# one of its parameters.\n"
           "_tavro_command_list()\n"
           "{\n"
           "    local cur=$1 head= last=$1\n"
           "    if [[ $cur == *,* ]]; then\n"
           "        head=${cur%,*},\n"
           "        last=${cur##*,}\n"
           "    fi\n"
           "    if [[ $last == *:* ]]; then\n"
           "        local cmd=${last%%:*} done=${last%:*}: word=${last##*:} name\n"
           "        for name in $(_tavro_params \"$cmd\"); do\n"
           "            [[ $name == \"$word\"* ]] && COMPREPLY+=(\"$head$done$name=\")\n"
           "        done\n"
           "    else\n"
           "        local name\n"
           "        for name in $_tavro_commands; do\n"
           "            [[ $name == \"$last\"* ]] && COMPREPLY+=(\"$head$name\")\n"
           "        done\n"
           "    fi\n"
           "    compopt -o nospace 2>/dev/null\n"
           "}\n"
           "\n"
           "_tavro()\n"
           "{\n"
           "    # The words as typed: bash itself also breaks them at : and =, which \"sobel:T1=25\" holds.\n"
           "    local line=${COMP_LINE:0:COMP_POINT}\n"
           "    local -a words\n"
           "    read -r -a words <<<\"$line\"\n"
           "    [[ $line == *[[:space:]] ]] && words+=(\"\")\n"
           "    local cur=${words[${#words[@]}-1]} prev=\n"
           "    (( ${#words[@]} > 1 )) && prev=${words[${#words[@]}-2]}\n"
           "    COMPREPLY=()\n"
           "    # \"--run=sobel\": the value after the option's =.\n"
           "    local option=$prev\n"
           "    if [[ $cur == --*=* ]]; then\n"
           "        option=${cur%%=*}\n"
           "        cur=${cur#*=}\n"
           "    fi\n"
           "    case \"$option\" in\n"
           "        --run|--explain|--commands) _tavro_command_list \"$cur\" ;;\n"
           "        --lang) COMPREPLY=($(compgen -W \"zh en\" -- \"$cur\")) ;;\n"
           "        --format) COMPREPLY=($(compgen -W \"png bmp\" -- \"$cur\")) ;;\n"
           "        --pane) COMPREPLY=($(compgen -W \"0 1 2 3\" -- \"$cur\")) ;;\n"
           "        --jobs|-j|--threads|--at) ;;\n"
           "        --output-dir) COMPREPLY=($(compgen -d -- \"$cur\")) ;;\n"
           "        *)\n"
           "            if [[ $cur == -* && $cur != - ]]; then\n"
           "                COMPREPLY=($(compgen -W \"" + strOptions + "\" -- \"$cur\"))\n"
           "            else\n"
           "                COMPREPLY=($(compgen -f -- \"$cur\"))\n"
           "            fi ;;\n"
           "    esac\n"
           "    # What replaces bash's own word, which begins after the last : or = typed.\n"
           "    local before=${cur%\"${cur##*[:=]}\"} i\n"
           "    if [[ -n $before && $COMP_WORDBREAKS == *[:=]* ]]; then\n"
           "        for i in \"${!COMPREPLY[@]}\"; do\n"
           "            COMPREPLY[i]=${COMPREPLY[i]#\"$before\"}\n"
           "        done\n"
           "    fi\n"
           "}\n"
           "complete -o filenames -F _tavro tavro\n";
}
} // namespace

// Exits with 0 once the script is written, 1 when the file can't be opened or written, and 2 on a
// wrong argument count.
int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: tavro_make_completion OUT\n", stderr);
        return 2;
    }
    // Mode "w" empties an existing file at once, so a later failure leaves it empty or cut short;
    // only the exit code tells.
    std::FILE* pOut = std::fopen(argv[1], "w");
    if (!pOut)
        return 1;
    const std::string strScript = Script();
    // With an element size of 1 the result counts bytes, so a short write shows as a smaller
    // number.
    const bool bOk = std::fwrite(strScript.data(), 1, strScript.size(), pOut) == strScript.size();
    // fclose stands first so that it runs even after a failed write. Its result counts too, since
    // buffered bytes may reach the file only here.
    return std::fclose(pOut) == 0 && bOk ? 0 : 1;
}
