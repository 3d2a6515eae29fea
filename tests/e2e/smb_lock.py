# A Windows client's LockFileEx over SMB, for the share test: opens TEEWISE.LCK on the
# share "club" of the server at 127.0.0.1 and asks for an exclusive lock of its first
# byte, without waiting. Prints "granted" or "refused" and the status, then holds the
# lock until its standard input closes.
import sys

from impacket import smb3structs as smb2
from impacket.smbconnection import SMBConnection


def lock_first_byte(session, tree, file):
    # impacket's own lock() joins the elements as text, which Python 3 refuses.
    element = smb2.SMB2_LOCK_ELEMENT()
    element['Offset'] = 0
    element['Length'] = 1
    element['Flags'] = smb2.SMB2_LOCKFLAG_EXCLUSIVE_LOCK | smb2.SMB2_LOCKFLAG_FAIL_IMMEDIATELY
    element['Reserved'] = 0
    request = smb2.SMB2Lock()
    request['FileID'] = file
    request['LockCount'] = 1
    request['LockSequence'] = 0
    request['Locks'] = element.getData()
    packet = session.SMB_PACKET()
    packet['Command'] = smb2.SMB2_LOCK
    packet['TreeID'] = tree
    packet['Data'] = request
    return session.recvSMB(session.sendSMB(packet))['Status']


connection = SMBConnection('127.0.0.1', '127.0.0.1', sess_port=445)
connection.login('', '')
tree = connection.connectTree('club')
file = connection.createFile(tree, 'TEEWISE.LCK', desiredAccess=smb2.FILE_READ_DATA | smb2.FILE_WRITE_DATA,
                             shareMode=smb2.FILE_SHARE_READ | smb2.FILE_SHARE_WRITE | smb2.FILE_SHARE_DELETE,
                             creationDisposition=smb2.FILE_OPEN_IF)
status = lock_first_byte(connection._SMBConnection, tree, file)
print('granted' if status == 0 else 'refused 0x%08x' % status, flush=True)
sys.stdin.read()
