#!/usr/bin/env bash
# The error output in the player's language: the command line's --language, else the settings
# file's, else the system's (LANG), in a headless run too. One row a case: the environment, the
# arguments, a settings file's lines (or none), a line the error output must hold.
source "$(dirname "$0")/headless_session.sh"

# A game folder whose first sound is missing, so that the content check speaks.
mkdir -p "$work/game/data"
for f in "$data"/*; do ln -s "$f" "$work/game/data/"; done
rm "$work/game/data/01.wav"

cases=0
check() {
    local lang="$1" args="$2" settings="$3" want="$4"
    local -a extra=()
    if [[ -n $settings ]]; then
        printf '%b' "$settings" >"$work/settings.ini"
        extra=(--settings "$work/settings.ini")
    fi
    set +e
    # shellcheck disable=SC2086
    (cd "$work/game" && env -u LC_ALL -u LC_MESSAGES LANG="$lang" timeout 60 "$game" --headless \
        --frames 2 "${extra[@]}" $args >/dev/null 2>"$work/err")
    set -e
    grep -qF -- "$want" "$work/err" ||
        fail "LANG=$lang $args ${settings:+(settings: $settings)}: no \"$want\" in: $(cat "$work/err")"
    cases=$((cases + 1))
}
bad='version = 1\nwindow_scale = 99\n'
# lang          args                 settings file                 the line
check ja_JP.UTF-8 "--bogus"          ""                            "whiskerleap: 知らないオプションです: 「--bogus」"
check en_GB.UTF-8 "--bogus"          ""                            "whiskerleap: unknown option '--bogus'"
check ja_JP.UTF-8 "--language en --bogus" ""                       "whiskerleap: unknown option '--bogus'"
check C           "--bogus --language=ja" ""                       "whiskerleap: 知らないオプションです: 「--bogus」"
check ja_JP.UTF-8 "--fps=x"          ""                            "whiskerleap: --fps: 「x」は0 から 1000 の毎秒のフレーム数ではありません"
check ja_JP.UTF-8 ""                 ""                            "whiskerleap: data/01.wav: ありません"
check en_GB.UTF-8 ""                 ""                            "whiskerleap: data/01.wav: it is missing"
check ja_JP.UTF-8 ""                 "$bad"                        "2 行目: '99' は window_scale の値ではありません（使いません）"
check C           ""                 "${bad}language = ja\n"       "2 行目: '99' は window_scale の値ではありません（使いません）"
check C           ""                 "${bad}language = ja\n"       "whiskerleap: data/01.wav: ありません"
check ja_JP.UTF-8 ""                 "${bad}language = en\n"       "line 2: '99' is not a value for window_scale (ignored)"
check C           "--language en"    "${bad}language = ja\n"       "line 2: '99' is not a value for window_scale (ignored)"
echo "$cases error-output lines in the chosen language"
