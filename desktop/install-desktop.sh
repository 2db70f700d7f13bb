#!/usr/bin/env bash
# Installs Hexpop's menu entry and icons for this user, starting the game binary given.
#   desktop/install-desktop.sh /absolute/path/to/hexpop
# Files go under ${XDG_DATA_HOME:-~/.local/share}: applications/hexpop.desktop and
# icons/hicolor/{48x48,128x128,256x256,scalable}/apps/hexpop.{png,svg}.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
icons="$here/../assets/icons"
binary="${1:?usage: install-desktop.sh /absolute/path/to/hexpop}"

[[ "$binary" == /* ]] || { echo "install-desktop.sh: $binary is not an absolute path" >&2; exit 1; }
[[ -x "$binary" ]] || { echo "install-desktop.sh: $binary is not an executable file" >&2; exit 1; }
# Exec takes the path in double quotes, where these would need escaping (and sed would trip on |).
case "$binary" in
  *[\"\`\$\\\|]*) echo "install-desktop.sh: the path $binary holds a character a menu entry cannot take" >&2; exit 1 ;;
esac

data="${XDG_DATA_HOME:-$HOME/.local/share}"
entry="$data/applications/hexpop.desktop"
for size in 48 128 256; do
  install -D -m 644 "$icons/hexpop-$size.png" "$data/icons/hicolor/${size}x$size/apps/hexpop.png"
done
install -D -m 644 "$icons/hexpop.svg" "$data/icons/hicolor/scalable/apps/hexpop.svg"

mkdir -p "$(dirname "$entry")"
temporary="$data/applications/.hexpop-$$.desktop"
sed -e "s|^Exec=.*|Exec=\"$binary\"|" -e "s|^TryExec=.*|TryExec=$binary|" "$here/hexpop.desktop" > "$temporary"
if command -v desktop-file-validate > /dev/null && ! desktop-file-validate "$temporary"; then
  rm -f "$temporary"
  echo "install-desktop.sh: the menu entry does not validate; nothing installed in $data/applications" >&2
  exit 1
fi
chmod 644 "$temporary"
mv "$temporary" "$entry"

# The menus and the icon theme pick the new files up at once where their caches are kept.
command -v update-desktop-database > /dev/null && update-desktop-database -q "$data/applications" || true
[[ -f "$data/icons/hicolor/index.theme" ]] && command -v gtk-update-icon-cache > /dev/null &&
  gtk-update-icon-cache -q -t "$data/icons/hicolor" || true

echo "Installed $entry (starting $binary) and the icons in $data/icons/hicolor"
