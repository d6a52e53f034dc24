#!/usr/bin/env python3
"""Writes the seeds of the targets that play an instrument (fuzz_download, fuzz_upload, fuzz_job_list,
fuzz_handheld_exchange, fuzz_movrel_link), and of fuzz_layout_file, fuzz_pregeo_archive and
fuzz_grid_paste, into the folders beside this script: dialogues taken from the transfer tests'
transcripts, in the chunks the targets read (tools/fuzz/FuzzPeer.h). The recorder and data-format lines are found in the message sources, so that
a seed picks the line of its protocol as the target picks it. Run it again when the tables change."""
import os
import re

here = os.path.dirname(os.path.abspath(__file__))
messages = os.path.join(here, '..', '..', '..', 'resources', 'messages')
SEP = b'\xff\xfe'
STX, ETX, EOT, ENQ, ACK, NAK, SUB = b'\x02', b'\x03', b'\x04', b'\x05', b'\x06', b'\x15', b'\x1a'
CRLF = b'\r\n'


def table(file_name):
    """The lines of a table with an id in columns 1-3 and the number in columns 41-42, in slot order."""
    lines = {}
    for raw in open(os.path.join(messages, file_name), encoding='utf-8'):
        if raw.startswith('#') or not raw.strip():
            continue
        _group, index, text = raw.rstrip('\n').split(',', 2)
        lines[int(index)] = text
    found = []
    for index in sorted(lines):
        text = lines[index]
        if re.fullmatch(r' *\d+ *', text[0:3]):
            code = text[40:42].strip()
            sub = text[43:45].strip()
            found.append((int(code) if code.isdigit() else 0, int(sub) if sub.isdigit() else 0))
    return found


recorders = table('0011-recorders.txt')
formats = table('0010-data-formats.txt')


def recorder(protocol, sub=0):
    return recorders.index((protocol, sub))


def data_format(format_type):
    return next(i for i, (code, _sub) in enumerate(formats) if code == format_type)


def write(target, name, chunks):
    folder = os.path.join(here, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(SEP.join(chunks))


def header(protocol, sub=0, format_type=1, numbers=0, job=b'', record_format=None):
    """The header chunk; a download's record format (protocols 9 and 10) follows the job name after an LF."""
    head = bytes([recorder(protocol, sub), data_format(format_type), numbers]) + job
    return head if record_format is None else head + b'\n' + record_format


def block(fill, number):
    return STX + fill * 128 + str(number).encode() + ('%03d' % (48 + number)).encode() + ETX + CRLF


ARMOUR = b'0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+-'


def pack6(data):
    """The handheld's armour: per group of up to three bytes, the character of their top two bits, then
    one character per byte for its low six bits; a point closes the line."""
    out = bytearray()
    for i in range(0, len(data), 3):
        part = data[i:i + 3]
        top = 0
        for k, byte in enumerate(part):
            top |= (byte >> 6) << (4 - 2 * k)
        out.append(ARMOUR[top])
        out.extend(ARMOUR[byte & 63] for byte in part)
    return bytes(out) + b'.'


reset = [CRLF, CRLF]  # protocols 9 and 10: the instrument answers "a" and "c"
record_format = b'F1\r\nF2\r\n'
downloads = {
    'p01_acknowledged_to_minus9': (header(1), [b'A\x011\r\n', b'A2 -9\r\n', b'-9 rest\r\n']),
    'p01_sub1_number_requested': (header(1, 1, numbers=3), [b'', b'L1\r\n', b'>']),
    'p01_sub2_area': (header(1, 2, job=b'P1 (Area)'), [b'', b'X\r\n-9\r\n>\r\n']),
    'p02_enq_ack_to_eof': (header(2), [b'', b'AB\x01C\r\n', b'xEOFx\r\n']),
    'p04_range_and_end': (header(4, numbers=1), [b'', b'0123456789ABCDEF\r\n', b'@T3456789012345\r\n',
                                                 b'XY3456789012345\r\n', b'FEDCBA9876543210\r\n',
                                                 b'! ----+----1----\r\n', b'', b'']),
    'p05_nak_resend': (header(5, numbers=2), [b'', NAK, b'\r\n0123456789ABCDEF\r\n', b'short\r\n', b'ERR@E123xyz\r\n']),
    'p06_enq_per_line': (header(6), [b'', b'L1\x1d\r\n', EOT]),
    'p06_sub1_framed_lines': (header(6, 1), [b'', STX + b'L1\r' + ETX, STX + EOT + ETX]),
    'p08_two_part_records': (header(8), [b'P1 line\r\nsecond part\r\n', b'P2\r\nxx\r\n', b'! ----+\r\n', b'']),
    'p09_configured_format': (header(9), [b''] + reset + [CRLF, b'XYZ\r\n', b' LEI_WIN \r\n', CRLF, CRLF,
                                                          b'\r\nL1\r\n', b'L2\r\n', SUB]),
    'p10_format_then_lines': (header(10, 1, numbers=0xC0), [b''] + reset + [b'LEI_WIN,x\r\n', b'orvalde_800,y\r\n', SUB, CRLF, CRLF,
                                                                          b'L1\r\n', b'L2\r\n', b'tail' + SUB]),
    # The instrument lacks the format: it is sent (one line answered "x" first, so sent again), the job
    # read, and the format erased when the engine goes.
    'p09_format_sent': (header(9, record_format=record_format),
                        [b''] + reset + [CRLF, b'XYZ\r\n', b'ABC\r\n', CRLF, CRLF, b'x\r\n', b'?\r\n', b'?\r\n', CRLF,
                                         CRLF, b'\r\nL1\r\n', b'L2\r\n', SUB] + reset),
    'p10_format_sent_and_erased': (header(10, 1, numbers=0xC0, record_format=record_format),
                                   [b''] + reset + [b'ALFA,1,x\r\n', b',2,\r\n', SUB, CRLF, b'?\r\n', b'?\r\n', CRLF,
                                                    CRLF, CRLF, b'L1\r\n', b'L2\r\n', SUB] + reset + [CRLF]),
    'p10_format_file_empty': (header(10, 3, numbers=0x40, record_format=b''),
                              [b''] + reset + [b',1,\r\n', SUB, CRLF, CRLF, CRLF, CRLF, SUB] + reset + [CRLF]),
    'p27_lines_to_eot': (header(27), [b'A\r\nB\x04\x04']),
    'p28_blocks_acknowledged': (header(28), [b'', b'xx' + block(b'A', 0), block(b'B', 1), b'\x04\r\n']),
    'p29_block_numbers_cycle': (header(29), [b''.join(block(bytes([97 + i]), i % 10) for i in range(11)) + EOT + CRLF]),
    'p31_check_mismatch': (header(31), [b'', STX + b'A' * 128 + b'0000' + ETX + CRLF]),
    'p32_kermit_send_init': (header(32), [b'\x01# S~* @-#Y3~  ^>J)0___\r']),
    'p41_enq_lines': (header(41, format_type=45), [b'', b'AB\x01C\r\n', b'XYZ!\r\n', b'Q' + SUB]),
    'p41_plain_lines': (header(41), [b'X\r\nFINE\r\n']),
    'p03_end_with_blanks': (header(3), [b'A\r\n  END  \r\nB\r\n']),
    'p07_sub_ends': (header(7), [b'A\r\nB' + SUB]),
    'p21_etx_ends': (header(3), [b'A\x03B\r\nC\r\n']),
    'p22_us_first': (header(22), [b'', b'x\r\ne\r\n']),
    'p42_fine': (header(42), [b'E\r\nFINE\r\n']),
    'p46_armoured_lines': (header(46, format_type=46, job=b'RILIEVO ** (12/05/2006)'),
                           [b'', b'?\r\n', pack6(b'abc') + CRLF, b'\r\n' + pack6(b'\0\xff\x10\x0d') + CRLF, b'', SUB]),
}
for protocol in (11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 23, 24, 25, 26, 33, 34, 35, 40):
    downloads['p%02d_plain_lines_to_end' % protocol] = (header(protocol), [b'A 1\r\nB\x012\r\nEND\r\n'])
for name, (head, peer) in downloads.items():
    write('fuzz_download', name, [head] + peer)

two_lines = b'L1\r\nL2\r\n'
uploads = {
    'p01_sub3_job_announced': (header(1, 3, job=b'P7 (Job)'), two_lines, [b'', b'#\r\n', b'#\r\n', b'#\r\n', b'#\r\n']),
    'p04_set_up_then_lines': (header(4), two_lines, [b'', CRLF, CRLF, CRLF, CRLF, CRLF, CRLF]),
    'p05_sent_until_ack': (header(5), two_lines, [b'', ACK + CRLF, ACK + CRLF, b'x@E123\r\n']),
    'p06_groups_of_five': (header(6), b'1\r\n2\r\n3\r\n4\r\n5\r\n', [b'', ENQ, ENQ, ENQ]),
    'p08_until_question_mark': (header(8), two_lines, [b'', b'?\r\n', b'?\r\n', b'?\r\n']),
    'p09_coordinate_memory': (header(9), two_lines, [b'', CRLF, ACK + CRLF, ACK + CRLF]),
    'p10_first_free_slot': (header(10, 1, job=b'rilievo'), two_lines, [b'', CRLF, b'ALFA,1,x\r\n', b',2,\r\n', SUB, CRLF, CRLF, CRLF]),
    'p14_check_character': (header(14), b'ABC\r\nDE\r\nF\r\n', [b'', ACK, ACK, ACK]),
    'p27_lines_then_eot': (header(27), two_lines, [b'']),
    'p28_blocks_acknowledged': (header(28), b'X' * 300 + CRLF, [b'', ACK, ACK, ACK, ACK]),
    'p31_refused_block': (header(31), b'X' * 300 + CRLF, [b'', NAK, ACK, ACK, ACK]),
    'p32_kermit_receiver': (header(32), two_lines, [b'', b'\x01# Y~* @-#Y3~  ^>J)0___\r', b'\x01#!Y?\r', b'\x01#"Y@\r', b'\x01##YA\r', b'\x01#$YB\r']),
    'p46_job_file': (header(46, format_type=46, job=b'RILIEVO.kdl ** (12/05/2006)'), b'abc', [b'', b'?\r\n', b'?\r\n', b'?\r\n']),
}
for protocol in (3, 21, 24, 25, 26, 33, 34, 35, 40, 41):
    uploads['p%02d_lines_then_sub' % protocol] = (header(protocol), two_lines, [b''])
for name, (head, source, peer) in uploads.items():
    write('fuzz_upload', name, [head, source] + peer)

listings = {
    'p01_jobs_and_areas': (bytes([recorder(1), 0]), [b'', b'JOB=ALFA\r\n', b'-9\r\n', b'AREA=P1\r\n', b'-9\r\n']),
    'p01_sub2_areas_to_prompt': (bytes([recorder(1, 2), 1]), [b'', b'A1\r\nA=B=C\r\n>']),
    'p01_delete_first_job': (bytes([recorder(1), 4]), [b'', b'JOB=ALFA\r\n', b'-9\r\n', b'AREA=P1\r\n', b'-9\r\n', b'OK\r\n']),
    'p10_slots': (bytes([recorder(10, 1), 2]), [b'', CRLF, b'alfa,3,x\r\n', b',4,\r\n', b'ONE\r\n', CRLF, b'B,x,\r\n', SUB]),
    'p10_erase_slot': (bytes([recorder(10, 1), 4]), [b'', CRLF, b'alfa,3,x\r\n', SUB, CRLF, CRLF]),
    'p46_handheld_list': (bytes([recorder(46), 0]), [b'', b'OK\r\n', b'RILIEVO**12/05/2006**20480\r\n', b'SOLO\r\n',
                                                     b'MEZZO**resto\r\n', b'X**t**12a\r\n\r\n' + SUB, b'']),
}
for name, (head, peer) in listings.items():
    write('fuzz_job_list', name, [head] + peer)

handheld = {
    'list': (b'\x00', b'', [b'', b'OK\r\n', b'RILIEVO**12/05/2006**20480\r\n', b'SOLO\r\n', SUB]),
    'receive': (b'\x01\x00RILIEVO ** (12/05/2006)', b'', [b'', b'?\r\n', pack6(b'abc') + CRLF, b'\r\n' + pack6(b'\0\xff\x10\x0d') + CRLF, b'', SUB]),
    'send': (b'\x02\x00RILIEVO', b'abc' * 100, [b'', b'?\r\n', b'?\r\n', b'?\r\n', b'?\r\n', b'?\r\n']),
}
for name, (head, job, peer) in handheld.items():
    write('fuzz_handheld_exchange', name, [head, job] + peer)


def checked(text, base):
    return text + bytes([sum(text) % 64 + base]) + CRLF


dc1z = [b'STL:JOB1', b'STA:5', b'PPT:101', b'RTX:10.5']
sent = b'\r\n'.join(dc1z) + CRLF
CAN = b'\x18'
# The options byte: bits 0-1 the link (0 ZEM, 1 JVQ, 2 JVQ without protocol), bit 2 Movrel sends, bit 3
# the unasked bytes are stale (on the line before the port opened), bits 4-7 n > 0: the line breaks
# after 3 x (n - 1) bytes read. The chunks after the file: what the
# station sends unasked (its request, when Movrel sends), then its answer to each write of Movrel. A ZEM
# station answers the file name with its ACK and its go-ahead at once; a receiving Movrel writes ENQ,
# then ACK (or NAK) for each line.
links = {
    'zem_receive': (b'\x00', b'', [b''] + [checked(line, 0x21) for line in dc1z] + [SUB]),
    'zem_receive_bad_check': (b'\x00', b'', [b'', checked(b'DATA', 0x21), b'PPT:1x\r\n', checked(b'PPT:1', 0x21), SUB]),
    'jvq_receive': (b'\x01', b'', [b''] + [checked(line, 0x20) for line in dc1z] + [SUB]),
    'jvq_raw_receive': (b'\x02', b'', [b'abc\r\ndef']),
    'zem_send': (b'\x04', sent, [ENQ, ACK + ACK, ACK, ACK, ACK, ACK]),
    'zem_send_nak_then_can': (b'\x04', sent, [ENQ, NAK, ACK + ACK, ACK, NAK, ACK, CAN]),
    'zem_send_stale_request': (b'\x0c', sent, [ENQ, ACK + ACK, ACK]),
    'zem_send_line_breaks': (b'\x24', sent, [ENQ, ACK + ACK, ACK, ACK]),
    'jvq_receive_line_breaks': (b'\x41', b'', [b''] + [checked(line, 0x20) for line in dc1z] + [SUB]),
    'jvq_send': (b'\x05', sent, [ENQ, ACK, NAK, ACK, ACK, ACK, CAN]),
    'jvq_send_silence': (b'\x05', sent, [ENQ, ACK, b'x']),
    'jvq_raw_send': (b'\x06', b'A\nB\r\n', [b'']),
}
for name, (head, sent, peer) in links.items():
    write('fuzz_movrel_link', name, [head, sent] + peer)

layouts = {
    'zeiss_m5_rec_elta': (bytes([5 + 6 + 2]), b'2,11,1,19,71,20,8\r\n\r\n0\r\n',
                          b'For M5|Adr     1|PI1          1001 CODE   |X        100.000 m   |Y        200.000 m   |Z         10.000 m   |\r\n'),
    'wild_code_block': (bytes([2]), b'1,2,0,71,72\r\n$SUBTYPE=1\r\n', b'110001+00000101 81..00+00010000 82..00+00020000 \r\n410002+00000001 42....+00000123 \r\n'),
    'card_layout': (bytes([0]), b'1,3,11,8,81,12,82,12\r\n', b'1  P1      100.000     200.000\r\n'),
    'bar_subtype': (bytes([3]), b'$SUBTYPE=1\r\n', b'P|101|CODE|1.5|10.000|90.0000|45.0000\r\n'),
}
for name, (head, layout, job) in layouts.items():
    write('fuzz_layout_file', name, [head, layout, job])

record = b'P12345' + b'A123B' + b'24' + b'00012' + b'ROSSI MARIO'.ljust(20) + b'I'
archives = {
    'new_archive': (b'P12345A123B\x18000120ROSSI MARIO', b''),
    'same_protocol_and_year': (b'P12345A123B\x18000120ROSSI MARIO', record + record.replace(b'P12345', b'P99999')),
    'not_records': (b'P12345A123B\x18000120ROSSI MARIO', record[:-3]),
}
for name, (fields, archive) in archives.items():
    write('fuzz_pregeo_archive', name, [fields, archive])


def paste(table, rows, current, sort=False, second_view=False, feet=False, angle_unit=2, northing_first=False):
    """The two option bytes of fuzz_grid_paste (tools/fuzz/FuzzGridPaste.cpp)."""
    choice = table | rows << 2 | current << 5 | (128 if sort else 0)
    options = (1 if second_view else 0) | (2 if feet else 0) | angle_unit << 2 | (16 if northing_first else 0)
    return bytes([choice, options])


COORD, FIELD_BOOK, CODES = 0, 1, 2
FIRST, MIDDLE, LAST, APPEND = 0, 1, 2, 3
pastes = {
    'coord_points_some_incomplete': (paste(COORD, 1, FIRST),
                                     'P5\tAL\t10\t20\t\tMuro\tresto\r\n\tAL\t11\t21\r\nP6\tAL\t-\t22\r\nP7\t\t12\t23\r\n'),
    'coord_field_book_rows': (paste(COORD, 3, MIDDLE),
                              'S1\t1.500\t101\tAL\t12.3456\t99.1234\t25.000\t\t\t\t\t\r\n'
                              'S1\t1.500\t102\tAL\t12.3456\t99.1234\t25.000\t\t\t\t\t\r\n'),
    'coord_sorted_feet_lone_cr': (paste(COORD, 5, MIDDLE, sort=True, feet=True, angle_unit=1, northing_first=True),
                                  'Q1\tAL\t1,5\t2.5\t3\rQ2\tMU\t4\t5\nQ3\tèù\t6\t7'),
    'field_book_measures': (paste(FIELD_BOOK, 2, LAST),
                            'S2\t1.600\tP9\tMU\t100.0000\t98.0000\t12.345\t\t\t1.500\tmuro\t\r\nS2\t\tP10\t\t200\r\n'),
    'field_book_second_view': (paste(FIELD_BOOK, 4, APPEND, second_view=True, angle_unit=0),
                               'S3\t\tP11\tAL\t45d30\'00"\t\t\t1.25\t30.0\r\n'),
    'codes_with_comma_and_long_last': (paste(CODES, 3, APPEND),
                                       'AL\tAlbero\t\r\nMU\tMuro\t\r\nX,Y\tcon virgola\r\n\tsenza codice\r\nLAST\t' + 'x' * 300),
}
for name, (head, text) in pastes.items():
    folder = os.path.join(here, 'fuzz_grid_paste')
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(head + text.encode('utf-8'))
