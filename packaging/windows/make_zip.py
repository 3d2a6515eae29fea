#!/usr/bin/env python3
"""Writes the zip for Windows: the files given, at its top, in the order of their names,
each with one time, SOURCE_DATE_EPOCH's or the last commit's (tools/source-date-epoch),
and the mode 0755 for a program, 0644 for a text, no owner and no other field, so that
every build of a commit makes the same bytes whatever the folder, the time, the user
and the umask.

    make_zip.py ZIP FILE...
"""
import os
import subprocess
import sys
import time
import zipfile

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def main(arguments):
    if len(arguments) < 2:
        sys.exit(__doc__)
    output, files = arguments[0], arguments[1:]
    seconds = int(subprocess.run([os.path.join(SOURCE, "tools", "source-date-epoch"), SOURCE],
                                 check=True, capture_output=True, text=True).stdout)
    # A zip's time is a DOS time, which starts in 1980; it is read as the time of the day
    # in UTC here.
    stamp = time.gmtime(max(seconds, 315532800))[:6]
    partial = output + ".partial"
    with zipfile.ZipFile(partial, "w") as archive:
        for path in sorted(files, key=os.path.basename):
            name = os.path.basename(path)
            member = zipfile.ZipInfo(name, stamp)
            member.create_system = 3
            mode = 0o755 if name.lower().endswith(".exe") else 0o644
            member.external_attr = (0o100000 | mode) << 16
            member.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as source:
                archive.writestr(member, source.read(), compresslevel=9)
    os.replace(partial, output)


if __name__ == "__main__":
    main(sys.argv[1:])
