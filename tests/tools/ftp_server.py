#!/usr/bin/python3
"""Loopback FTP / FTPS test server on pyftpdlib.

Prints "PORT <n>" on stdout once it listens, then serves until terminated.
The test password is read from the environment (FTP_TEST_PASSWORD) so it
never shows in a process list.

Options:
  --root DIR             folder served to the user (its home)
  --user NAME            user name (default "tester")
  --tls CERT KEY         explicit TLS (AUTH TLS) required on control and data
  --readonly REL         a folder below the root where the user may only read
  --no-mlsd              refuse MLSD/MLST, so clients must parse LIST output
  --order sorted|reverse order of listings (default sorted)
  --vanish ENTER:GONE    when the client enters folder ENTER, delete folder GONE
                         (both relative to the root)
  --command-log FILE     append every received command word to FILE, one a line
"""
import argparse
import os
import shutil
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--user", default="tester")
    ap.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    ap.add_argument("--readonly", action="append", default=[])
    ap.add_argument("--no-mlsd", action="store_true")
    ap.add_argument("--order", choices=["sorted", "reverse"], default="sorted")
    ap.add_argument("--vanish", action="append", default=[])
    ap.add_argument("--command-log")
    args = ap.parse_args()

    password = os.environ.get("FTP_TEST_PASSWORD", "secret")
    root = os.path.realpath(args.root)

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, password, root, perm="elradfmwMT")
    for rel in args.readonly:
        authorizer.override_perm(args.user, os.path.join(root, rel), perm="elr", recursive=True)

    reverse = args.order == "reverse"

    class OrderedFS(AbstractedFS):
        def listdir(self, path):
            return sorted(os.listdir(path), reverse=reverse)

    vanish = {}
    for entry in args.vanish:
        enter, gone = entry.split(":", 1)
        vanish[os.path.normpath(os.path.join(root, enter.lstrip("/")))] = os.path.join(root, gone.lstrip("/"))

    log_file = open(args.command_log, "a", buffering=1) if args.command_log else None

    base = TLS_FTPHandler if args.tls else FTPHandler

    class Handler(base):
        def pre_process_command(self, line, cmd, arg):
            if log_file is not None:
                log_file.write(cmd + "\n")
            return super().pre_process_command(line, cmd, arg)

        def ftp_CWD(self, path):
            result = super().ftp_CWD(path)
            target = vanish.pop(os.path.normpath(path), None) if result else None
            if target:
                shutil.rmtree(target, ignore_errors=True)
            return result

    Handler.authorizer = authorizer
    Handler.abstracted_fs = OrderedFS
    Handler.passive_ports = None
    Handler.banner = "test server ready"
    Handler.auth_failed_timeout = 0.1
    if args.tls:
        Handler.certfile = args.tls[0]
        Handler.keyfile = args.tls[1]
        Handler.tls_control_required = True
        Handler.tls_data_required = True
        from pyftpdlib.handlers import TLS_DTPHandler

        class DTP(TLS_DTPHandler):
            # A client that starts the data connection's TLS handshake before
            # it sends the transfer command (libcurl does) would otherwise be
            # taken for a closed connection and reset.
            def readable(self):
                if getattr(self, "_ssl_accepting", False):
                    return True
                return super().readable()

        Handler.dtp_handler = DTP
    if args.no_mlsd:
        cmds = dict(Handler.proto_cmds)
        cmds.pop("MLSD", None)
        cmds.pop("MLST", None)
        Handler.proto_cmds = cmds

    import logging
    logging.basicConfig(level=getattr(logging, os.environ.get("FTP_TEST_LOGLEVEL", "ERROR")))

    server = FTPServer(("127.0.0.1", 0), Handler)
    server.max_cons = 64
    print("PORT %d" % server.address[1], flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    sys.exit(main())
