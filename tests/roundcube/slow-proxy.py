#!/usr/bin/env python3
"""A TCP proxy that holds every answer of the server for a while: a mail
server that answers late. Usage: slow-proxy.py LISTEN_PORT SERVER_PORT DELAY_MS"""
import socket
import sys
import threading
import time

listen_port, server_port, delay = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]) / 1000.0


def pipe(source, target, hold):
    try:
        while True:
            data = source.recv(65536)
            if not data:
                break
            if hold:
                time.sleep(hold)
            target.sendall(data)
    except OSError:
        pass
    finally:
        for s in (source, target):
            try:
                s.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass


listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(("127.0.0.1", listen_port))
listener.listen(16)
while True:
    client, _ = listener.accept()
    server = socket.create_connection(("127.0.0.1", server_port))
    threading.Thread(target=pipe, args=(client, server, 0), daemon=True).start()
    threading.Thread(target=pipe, args=(server, client, delay), daemon=True).start()
