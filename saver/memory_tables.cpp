/*
 * Supplies the short advice texts of the seven memory types as two constant tables, one English
 * and one Russian, with no code that runs. The outer level is the memory type and the inner level
 * is one of eleven bands of percents, from lowest to highest. Both tables keep the same order at
 * both levels, so a type and a band found once select the same message in either language. Every
 * entry is a single string whose lines are separated by a carriage return, with the range label as
 * its first line, so whoever displays it has to split or convert it at that character.
 */
#include "saver/memory_tables.h"

// The saver speaks to the person in front of the screen in a few short lines about this hour: low bands name
// a weakness and the work that will not suit now, the middle bands the ability and the professions within
// reach, the high bands the excess and its risks. A band lasts minutes to hours, so no line states a
// lasting trait ("born", "talent"). Each row opens with its label line, the band's range of percents
// ("31–35%:"), so that it agrees with the exact percent on the badge beside it. Lines stay well under the
// 83-character limit, as the texts beside the left-hand badges grow towards the screen's edge. Russian
// addresses the reader as "Вы", capitalised. Both programs share one typography and one term per memory
// type: "ё" wherever the word has it, a spaced em dash " — ", and "моторная память" / "motor memory" and so
// on after the type's title.

namespace zentrova::saver {

// The bands are unequal in width but cover 0 to 100 whole percents without gap or overlap: 42%
// belongs to "36–45%", the fifth row, at index 4. The labels are plain text, so moving a boundary
// means editing the rows on both sides of it for all seven types in both tables. The comma after a
// row's last line ends the row; without it two rows merge into one string and the later ones move
// up. Most rows have three lines after the label, but the top rows of types 4 and 6 have only one,
// so a reader must not count on four.
const MemoryTextTable MemoryTextsEn = {{
    // 0: motorical, sport
    {{
        "0–5%:\r"
        "This hour you are probably very sluggish and lazy.\r"
        "Any sport will be very hard to learn now.\r"
        "Hard physical labour is not for you at this hour.",
        "6–10%:\r"
        "Your movements are slow and clumsy.\r"
        "Training gives almost no result.\r"
        "Avoid work that needs strength or quick reactions.",
        "11–30%:\r"
        "Your body obeys you reluctantly.\r"
        "Light exercise will do you good, records will not.\r"
        "Professional sport would come hard to you.",
        "31–35%:\r"
        "Your motor memory works normally.\r"
        "Regular training will keep you in shape.\r"
        "Amateur sport and active holidays are just right for you.",
        "36–45%:\r"
        "You learn new movements easily.\r"
        "Physical work and sport come naturally to you.\r"
        "You would make a good coach or PE teacher.",
        "46–55%:\r"
        "Your coordination is good and your movements are sure.\r"
        "Dancing, swimming and team games are within your reach.\r"
        "Consider work as a rescuer, builder or instructor.",
        "56–65%:\r"
        "You are strong and quick, and you have stamina.\r"
        "Sport can become your profession.\r"
        "Athletics, wrestling and climbing are your element.",
        "66–70%:\r"
        "Your motor memory is excellent.\r"
        "You master any technique quickly and precisely.\r"
        "Right now you could train like a professional athlete or dancer.",
        "71–90%:\r"
        "Your energy is overflowing.\r"
        "Beware of overtraining and injuries.\r"
        "Keep your training within reasonable limits.",
        "91–95%:\r"
        "You can hardly sit still.\r"
        "Too much activity tires both you and those around you.\r"
        "Do not take needless risks.",
        "96–100%:\r"
        "Your body demands constant motion.\r"
        "Do not let sport become an obsession.\r"
        "Extreme sports are dangerous for you now.",
    }},
    // 1: sensual, music and feelings
    {{
        "0–5%:\r"
        "Your feelings are dulled and music does not touch you.\r"
        "You find it hard to connect with people emotionally.\r"
        "Music and the stage are not for you at this hour.",
        "6–10%:\r"
        "Your emotions are sparse and held back.\r"
        "You find it hard to pick up rhythm and melody.\r"
        "Do not choose work where empathy is the main thing.",
        "11–30%:\r"
        "Your sensitivity is below average.\r"
        "You love music, but learning it is hard for you.\r"
        "A career as a musician or psychologist would take great effort.",
        "31–35%:\r"
        "Your feelings are calm and balanced.\r"
        "You can enjoy music and understand people.\r"
        "Singing in a choir or playing for yourself suits you.",
        "36–45%:\r"
        "You have a good ear and a lively response to music.\r"
        "People trust you with their feelings.\r"
        "Work in medicine, a kindergarten or a music school suits you.",
        "46–55%:\r"
        "You feel rhythm and melody well.\r"
        "Your sympathy and tact win people over.\r"
        "Singing, dancing or playing an instrument will bring you joy and success.",
        "56–65%:\r"
        "Your sensual memory is rich and vivid.\r"
        "Melodies, voices and moods stay with you for a long time.\r"
        "You could become a musician, singer or psychologist.",
        "66–70%:\r"
        "Your sensitivity is excellent.\r"
        "You catch the finest shades of sound and mood.\r"
        "A composer's, performer's or actor's career is open to you.",
        "71–90%:\r"
        "Your emotions are running high.\r"
        "Do not let your feelings get the upper hand.\r"
        "Loud music and quarrels will wear you out.",
        "91–95%:\r"
        "You are too impressionable.\r"
        "Any trifle may hurt you or move you to tears.\r"
        "Do not make important decisions on a wave of emotion.",
        "96–100%:\r"
        "Your feelings are at boiling point!\r"
        "Passions may drown out common sense.\r"
        "Give your heart a rest: quiet music, nature, silence.",
    }},
    // 2: imaging, images and art
    {{
        "0–5%:\r"
        "Your imagination is fast asleep.\r"
        "Drawing and the visual arts are very hard for you.\r"
        "The work of an artist or designer is not for you.",
        "6–10%:\r"
        "Faces, colours and shapes slip from your memory.\r"
        "It is hard for you to picture anything in your mind.\r"
        "Avoid work where artistic taste decides everything.",
        "11–30%:\r"
        "Your imagination is rather weak.\r"
        "You see the world more in words than in images.\r"
        "Painting or design would cost you great effort.",
        "31–35%:\r"
        "Your imaging memory works normally.\r"
        "You notice beauty and remember what you see.\r"
        "Photography and drawing make a good hobby for you.",
        "36–45%:\r"
        "You have a good eye for colour and form.\r"
        "Pictures and images are easy for you to remember.\r"
        "You would do well as a decorator, tailor or printer.",
        "46–55%:\r"
        "Your imagination is lively and rich.\r"
        "You easily picture what does not yet exist.\r"
        "You could become a designer, photographer or illustrator.",
        "56–65%:\r"
        "You think in vivid images.\r"
        "Colour, line and composition obey you.\r"
        "Painting, architecture and cinema are open to you.",
        "66–70%:\r"
        "Your imaging memory is excellent.\r"
        "The images you create stay in people's memory.\r"
        "Right now you could work like a painter, sculptor or film director.",
        "71–90%:\r"
        "Your imagination runs ahead of reality.\r"
        "Do not retreat into a world of dreams.\r"
        "Check your fantasies against the facts.",
        "91–95%:\r"
        "Images and visions crowd your mind.\r"
        "It is hard to tell fiction from reality.\r"
        "Do not let daydreams take the place of deeds.",
        "96–100%:\r"
        "Your imagination knows no bounds!\r"
        "You risk losing touch with reality.\r"
        "Come back down to earth: take up simple practical work.",
    }},
    // 3: logical, logic and science
    {{
        "0–5%:\r"
        "Logic is almost beyond your grasp.\r"
        "Figures, formulas and proofs quickly tire you.\r"
        "A scientific or engineering career does not suit you.",
        "6–10%:\r"
        "It is hard for you to follow a chain of reasoning.\r"
        "Calculations and mathematics come hard to you.\r"
        "Avoid work where an error in figures costs dearly.",
        "11–30%:\r"
        "Your logical thinking is below average.\r"
        "You trust feelings more than arguments.\r"
        "The exact sciences will not come easily to you.",
        "31–35%:\r"
        "You reason soundly in everyday matters.\r"
        "Rules and instructions are easy for you to follow.\r"
        "Careful work with documents or drawings suits you.",
        "36–45%:\r"
        "You think clearly and consistently.\r"
        "Facts and figures are easy for you to remember.\r"
        "You would do well as an engineer, economist or programmer.",
        "46–55%:\r"
        "Your mind is sharp and precise.\r"
        "You quickly find the causes of things.\r"
        "Engineering, programming and law suit you well.",
        "56–65%:\r"
        "You reason with skill and precision.\r"
        "Difficult problems give you pleasure.\r"
        "You could devote yourself to research, medicine or mathematics.",
        "66–70%:\r"
        "Your logical memory is excellent.\r"
        "You see connections that others miss.\r"
        "Right now you could think like a scientist, inventor or analyst.",
        "71–90%:\r"
        "Your mind is overloaded with reasoning.\r"
        "Not every step in life has to pass a test of logic.\r"
        "Leave room for intuition and feelings.",
        "91–95%:\r"
        "You are ready to argue about anything.\r"
        "Pedantry and cold calculation push people away.\r"
        "Remember: not everything can be proved.",
        "96–100%:\r"
        "Reason rules you completely!\r"
        "Life is not an equation, and people are not formulas.\r"
        "Your heart needs attention too.",
    }},
    // 4: aiming, goals and advertising
    {{
        "0–5%:\r"
        "It is very hard for you to set yourself a goal.\r"
        "Persuading others is not your strong point.\r"
        "Keep away from advertising and sales.",
        "6–10%:\r"
        "Your aims are vague and change often.\r"
        "Obstacles easily make you give up.\r"
        "Avoid work with sales targets and tight deadlines.",
        "11–30%:\r"
        "Your sense of purpose is below average.\r"
        "To reach a goal you need a push from others.\r"
        "A career in advertising or trade would be hard for you.",
        "31–35%:\r"
        "You set yourself realistic goals.\r"
        "You reach them step by step, without haste.\r"
        "Sales or office work is a good start for you.",
        "36–45%:\r"
        "You know what you want and how to get it.\r"
        "People listen to your arguments and accept them.\r"
        "You would make a good sales representative or sales manager.",
        "46–55%:\r"
        "You are purposeful and persuasive.\r"
        "You can present an idea or a product attractively.\r"
        "Advertising, marketing and journalism are within your reach.",
        "56–65%:\r"
        "You move towards your goal with confidence and persistence.\r"
        "People willingly take up your ideas.\r"
        "You could lead an advertising campaign.",
        "66–70%:\r"
        "Your sense of purpose is excellent.\r"
        "You can turn any idea into a striking slogan.\r"
        "Right now you could work like an advertiser, politician or producer.",
        "71–90%:\r"
        "You are too absorbed in your goals.\r"
        "Do not press people too hard: they may resist.\r"
        "The means matter as much as the end.",
        "91–95%:\r"
        "Your goal has become an obsession.\r"
        "You no longer see what success is costing you.\r"
        "Stop and ask yourself whether the aim is worth such sacrifices.",
        "96–100%:\r"
        "Surely you are not going to sacrifice yourself to your own ambitions?",
    }},
    // 5: managing, management and business
    {{
        "0–5%:\r"
        "Managing people and affairs is very hard for you.\r"
        "Do not take responsibility for others.\r"
        "Business and management posts do not suit you.",
        "6–10%:\r"
        "It is hard for you to organise even your own day.\r"
        "Money and plans slip through your fingers.\r"
        "Avoid jobs in which you answer for money or people.",
        "11–30%:\r"
        "Your organising skills are below average.\r"
        "You work better under someone's guidance.\r"
        "A business of your own would be a risky venture.",
        "31–35%:\r"
        "You run your own affairs sensibly enough.\r"
        "Your home and your money are in good order.\r"
        "The work of an assistant or administrator suits you.",
        "36–45%:\r"
        "You are a good organiser.\r"
        "People rely on your neatness and punctuality.\r"
        "You could head a team, a shop or a department.",
        "46–55%:\r"
        "You manage people and money with confidence.\r"
        "Your decisions are sound and timely.\r"
        "You will do well in business, management and finance.",
        "56–65%:\r"
        "Right now you lead with ease.\r"
        "You see the whole business and every detail of it.\r"
        "You could run a large company or found your own.",
        "66–70%:\r"
        "Your managing memory is excellent.\r"
        "You can build a business from nothing.\r"
        "Running a bank or a corporation is within your power.",
        "71–90%:\r"
        "You want to control everything.\r"
        "Trust your colleagues and share the work.\r"
        "Do not let work swallow your whole life.",
        "91–95%:\r"
        "Your thirst for power is growing.\r"
        "A harsh management style will make you enemies.\r"
        "Beware of risky deals and rash investments.",
        "96–100%:\r"
        "You are ready to command the whole world!\r"
        "Remember that even great empires fall.\r"
        "Take a rest before you burn out.",
    }},
    // 6: world-outlooking, world view and the laws of nature
    {{
        "0–5%:\r"
        "Questions about the meaning of life do not trouble you.\r"
        "It is hard for you to see general laws behind individual things.\r"
        "Philosophy and theology are alien to you at this hour.",
        "6–10%:\r"
        "Your view of the world is narrow and patchy.\r"
        "You take ready-made answers without question.\r"
        "Avoid work that calls for deep reflection.",
        "11–30%:\r"
        "Your world view is still taking shape.\r"
        "It is hard for you to take in the whole picture.\r"
        "Philosophy or natural science would be hard going for you.",
        "31–35%:\r"
        "Your outlook on life is calm and steady.\r"
        "You understand the simple laws of nature and society.\r"
        "Work with plants, animals or the land suits you.",
        "36–45%:\r"
        "You reflect on the meaning of events.\r"
        "You see order in nature and in human life.\r"
        "Teaching, ecology or work for a church would suit you.",
        "46–55%:\r"
        "Your outlook is broad and harmonious.\r"
        "You easily grasp the laws of nature and history.\r"
        "Philosophy, history and natural science are your path.",
        "56–65%:\r"
        "You see the world as a whole.\r"
        "People come to you for advice and support.\r"
        "You could become a philosopher, historian or mentor.",
        "66–70%:\r"
        "Your understanding of the world is excellent.\r"
        "You sense the deep laws of existence.\r"
        "Right now you could reflect like a thinker, preacher or astronomer.",
        "71–90%:\r"
        "The eternal questions take up too much of your mind.\r"
        "Do not neglect the practical cares of everyday life.\r"
        "Do not force your views on others.",
        "91–95%:\r"
        "You are sure you know the truth.\r"
        "Fanaticism is not far off: do not shut out doubt.\r"
        "Listen to those who think otherwise.",
        "96–100%:\r"
        "I hope you are not going to proclaim yourself a prophet!",
    }},
}};

// Rows are paired with the English table by position only, so a row inserted, removed or reordered
// in one table must be treated the same way in the other, or the two languages will give different
// advice for the same percent. The labels repeat the English ranges exactly, and the top rows of
// types 4 and 6 are again a label and a single line. The last line of a row carries no carriage
// return; adding one would produce an empty extra line when the text is split. Length limits must
// be checked in characters, since Cyrillic letters and the dashes take several bytes in UTF-8.
const MemoryTextTable MemoryTextsRu = {{
    // 0: моторный, спорт
    {{
        "0–5%:\r"
        "В этот час Вы, вероятно, очень медлительны и ленивы.\r"
        "Физкультура даётся Вам сейчас с большим трудом.\r"
        "Тяжёлая физическая работа сейчас не для Вас.",
        "6–10%:\r"
        "Ваши движения медленны и неуклюжи.\r"
        "Тренировки почти не дают результата.\r"
        "Избегайте работы, где нужны сила и быстрая реакция.",
        "11–30%:\r"
        "Тело слушается Вас неохотно.\r"
        "Лёгкая зарядка пойдёт на пользу, а рекорды — нет.\r"
        "Профессиональный спорт дался бы Вам с трудом.",
        "31–35%:\r"
        "Ваша моторная память работает нормально.\r"
        "Регулярные тренировки помогут сохранить форму.\r"
        "Любительский спорт и активный отдых — то, что Вам нужно.",
        "36–45%:\r"
        "Вы легко разучиваете новые движения.\r"
        "Физический труд и спорт Вам по душе.\r"
        "Из Вас вышел бы хороший тренер или учитель физкультуры.",
        "46–55%:\r"
        "У Вас хорошая координация и уверенные движения.\r"
        "Танцы, плавание и командные игры Вам по силам.\r"
        "Подумайте о работе спасателя, строителя или инструктора.",
        "56–65%:\r"
        "Вы сильны, быстры и выносливы.\r"
        "Спорт может стать Вашей профессией.\r"
        "Лёгкая атлетика, борьба и альпинизм — Ваша стихия.",
        "66–70%:\r"
        "Ваша моторная память превосходна.\r"
        "Любую технику Вы осваиваете быстро и точно.\r"
        "Сейчас Вы могли бы тренироваться как профессиональный спортсмен или танцор.",
        "71–90%:\r"
        "Энергия бьёт через край.\r"
        "Берегитесь перетренированности и травм.\r"
        "Держите физические нагрузки в разумных пределах.",
        "91–95%:\r"
        "Вам трудно усидеть на месте.\r"
        "Избыток активности утомляет и Вас, и окружающих.\r"
        "Не рискуйте понапрасну.",
        "96–100%:\r"
        "Ваше тело требует непрерывного движения.\r"
        "Не превращайте спорт в одержимость.\r"
        "Экстремальные виды спорта сейчас для Вас опасны.",
    }},
    // 1: чувственный, музыка и чувства
    {{
        "0–5%:\r"
        "Ваши чувства притуплены, музыка Вас не трогает.\r"
        "Вам трудно сблизиться с людьми.\r"
        "Музыка и сцена в этот час не для Вас.",
        "6–10%:\r"
        "Ваши эмоции скупы и сдержанны.\r"
        "Вам трудно уловить ритм и мелодию.\r"
        "Не выбирайте работу, где главное — сопереживание.",
        "11–30%:\r"
        "Ваша чувствительность ниже средней.\r"
        "Вы любите музыку, но учиться ей Вам трудно.\r"
        "Карьера музыканта или психолога потребует от Вас больших усилий.",
        "31–35%:\r"
        "Ваши чувства спокойны и уравновешенны.\r"
        "Вы умеете наслаждаться музыкой и понимать людей.\r"
        "Вам подойдёт пение в хоре или музицирование для себя.",
        "36–45%:\r"
        "У Вас хороший слух и живой отклик на музыку.\r"
        "Люди доверяют Вам свои чувства.\r"
        "Вам подойдёт работа в медицине, детском саду или музыкальной школе.",
        "46–55%:\r"
        "Вы хорошо чувствуете ритм и мелодию.\r"
        "Ваше участие и такт располагают к Вам людей.\r"
        "Пение, танец или игра на инструменте принесут Вам радость и успех.",
        "56–65%:\r"
        "Ваша чувственная память богата и ярка.\r"
        "Мелодии, голоса и настроения надолго остаются с Вами.\r"
        "Вы могли бы стать музыкантом, певцом или психологом.",
        "66–70%:\r"
        "Ваша чувствительность превосходна.\r"
        "Вы улавливаете тончайшие оттенки звука и настроения.\r"
        "Вам открыта карьера композитора, исполнителя или актёра.",
        "71–90%:\r"
        "Ваши эмоции накалены.\r"
        "Не давайте чувствам взять над Вами верх.\r"
        "Громкая музыка и ссоры Вас измотают.",
        "91–95%:\r"
        "Вы слишком впечатлительны.\r"
        "Любая мелочь может обидеть Вас или растрогать до слёз.\r"
        "Не принимайте важных решений на волне эмоций.",
        "96–100%:\r"
        "Ваши чувства достигли точки кипения!\r"
        "Страсти могут заглушить здравый смысл.\r"
        "Дайте сердцу отдых: тихая музыка, природа, тишина.",
    }},
    // 2: образный, образы и искусство
    {{
        "0–5%:\r"
        "Ваше воображение крепко спит.\r"
        "Рисование и изобразительное искусство даются Вам очень трудно.\r"
        "Работа художника или дизайнера — не для Вас.",
        "6–10%:\r"
        "Лица, цвета и формы ускользают из Вашей памяти.\r"
        "Вам трудно что-либо себе представить.\r"
        "Избегайте работы, где всё решает художественный вкус.",
        "11–30%:\r"
        "Ваше воображение довольно слабое.\r"
        "Вы воспринимаете мир скорее в словах, чем в образах.\r"
        "Живопись или дизайн потребуют от Вас огромного труда.",
        "31–35%:\r"
        "Ваша образная память работает нормально.\r"
        "Вы замечаете красоту и запоминаете увиденное.\r"
        "Фотография и рисование — хорошее увлечение для Вас.",
        "36–45%:\r"
        "У Вас хорошее чувство цвета и формы.\r"
        "Вы легко запоминаете картины и образы.\r"
        "Вам подойдёт работа оформителя, портного или полиграфиста.",
        "46–55%:\r"
        "Ваше воображение живое и богатое.\r"
        "Вы легко представляете то, чего ещё нет.\r"
        "Вы могли бы стать дизайнером, фотографом или иллюстратором.",
        "56–65%:\r"
        "Вы мыслите яркими образами.\r"
        "Цвет, линия и композиция Вам послушны.\r"
        "Живопись, архитектура и кино открыты для Вас.",
        "66–70%:\r"
        "Ваша образная память превосходна.\r"
        "Созданные Вами образы надолго остаются в памяти людей.\r"
        "Сейчас Вам по плечу работа живописца, скульптора или кинорежиссёра.",
        "71–90%:\r"
        "Ваше воображение опережает реальность.\r"
        "Не уходите с головой в мир грёз.\r"
        "Сверяйте свои фантазии с фактами.",
        "91–95%:\r"
        "Образы и видения переполняют Ваш ум.\r"
        "Трудно отличить вымысел от действительности.\r"
        "Не позволяйте мечтам подменять дела.",
        "96–100%:\r"
        "Ваша фантазия не знает границ!\r"
        "Вы рискуете оторваться от реальности.\r"
        "Вернитесь на землю: займитесь простым практическим делом.",
    }},
    // 3: логический, логика и наука
    {{
        "0–5%:\r"
        "Логика Вам почти не подвластна.\r"
        "Цифры, формулы и доказательства быстро Вас утомляют.\r"
        "Научная и инженерная карьера Вам не подходит.",
        "6–10%:\r"
        "Вам трудно уследить за цепочкой рассуждений.\r"
        "Расчёты и математика даются Вам тяжело.\r"
        "Избегайте работы, где ошибка в расчётах стоит дорого.",
        "11–30%:\r"
        "Ваше логическое мышление ниже среднего.\r"
        "Вы больше доверяете чувствам, чем доводам.\r"
        "Точные науки будут даваться Вам нелегко.",
        "31–35%:\r"
        "В житейских делах Вы рассуждаете здраво.\r"
        "Вам легко следовать правилам и инструкциям.\r"
        "Вам подойдёт аккуратная работа с документами или чертежами.",
        "36–45%:\r"
        "Вы мыслите ясно и последовательно.\r"
        "Факты и цифры легко Вам запоминаются.\r"
        "Вы преуспели бы как инженер, экономист или программист.",
        "46–55%:\r"
        "У Вас острый и точный ум.\r"
        "Вы быстро находите причины явлений.\r"
        "Вам хорошо подойдут инженерное дело, программирование и право.",
        "56–65%:\r"
        "Вы рассуждаете умело и точно.\r"
        "Сложные задачи доставляют Вам удовольствие.\r"
        "Вы могли бы посвятить себя исследованиям, медицине или математике.",
        "66–70%:\r"
        "Ваша логическая память превосходна.\r"
        "Вы видите связи, которых не замечают другие.\r"
        "Сейчас Вам по плечу работа учёного, изобретателя или аналитика.",
        "71–90%:\r"
        "Ваш ум перегружен рассуждениями.\r"
        "Не каждый шаг в жизни нужно проверять логикой.\r"
        "Оставьте место интуиции и чувствам.",
        "91–95%:\r"
        "Вы готовы спорить о чём угодно.\r"
        "Педантизм и холодный расчёт отталкивают людей.\r"
        "Помните: не всё можно доказать.",
        "96–100%:\r"
        "Разум полностью завладел Вами!\r"
        "Жизнь — не уравнение, а люди — не формулы.\r"
        "Ваше сердце тоже требует внимания.",
    }},
    // 4: целевой, цели и реклама
    {{
        "0–5%:\r"
        "Вам очень трудно поставить перед собой цель.\r"
        "Убеждать других — не Ваша сильная сторона.\r"
        "Держитесь подальше от рекламы и торговли.",
        "6–10%:\r"
        "Ваши цели расплывчаты и часто меняются.\r"
        "Препятствия легко заставляют Вас отступить.\r"
        "Избегайте работы с планами продаж и жёсткими сроками.",
        "11–30%:\r"
        "Ваша целеустремлённость ниже средней.\r"
        "Чтобы дойти до цели, Вам нужен толчок со стороны.\r"
        "Карьера в рекламе или торговле далась бы Вам тяжело.",
        "31–35%:\r"
        "Вы ставите перед собой достижимые цели.\r"
        "Вы достигаете их шаг за шагом, без спешки.\r"
        "Торговля или работа в офисе — хорошее начало для Вас.",
        "36–45%:\r"
        "Вы знаете, чего хотите и как этого добиться.\r"
        "Ваши доводы слышат и принимают.\r"
        "Из Вас выйдет хороший торговый агент или менеджер по продажам.",
        "46–55%:\r"
        "Вы целеустремлённы и убедительны.\r"
        "Вы умеете красиво подать идею или товар.\r"
        "Реклама, маркетинг и журналистика Вам по силам.",
        "56–65%:\r"
        "Вы уверенно и настойчиво идёте к цели.\r"
        "Люди охотно подхватывают Ваши идеи.\r"
        "Вы могли бы руководить рекламной кампанией.",
        "66–70%:\r"
        "Ваша целеустремлённость превосходна.\r"
        "Любую идею Вы превращаете в яркий лозунг.\r"
        "Сейчас Вам по плечу работа рекламиста, политика или продюсера.",
        "71–90%:\r"
        "Вы слишком поглощены своими целями.\r"
        "Не давите на людей: они могут воспротивиться.\r"
        "Средства важны не меньше, чем цель.",
        "91–95%:\r"
        "Ваша цель превратилась в навязчивую идею.\r"
        "Вы уже не замечаете, чего Вам стоит успех.\r"
        "Остановитесь и спросите себя, стоит ли цель таких жертв.",
        "96–100%:\r"
        "Неужели Вы собираетесь стать жертвой своей целеустремлённости?",
    }},
    // 5: управленческий, управление и бизнес
    {{
        "0–5%:\r"
        "Руководить людьми и делами Вам очень трудно.\r"
        "Не берите на себя ответственность за других.\r"
        "Бизнес и руководящие должности Вам не подходят.",
        "6–10%:\r"
        "Вам трудно организовать даже собственный день.\r"
        "Деньги и планы утекают у Вас сквозь пальцы.\r"
        "Избегайте должностей, где Вы отвечаете за деньги или людей.",
        "11–30%:\r"
        "Ваши организаторские способности ниже средних.\r"
        "Вам лучше работать под чьим-то руководством.\r"
        "Собственное дело было бы для Вас рискованной затеей.",
        "31–35%:\r"
        "Свои дела Вы ведёте вполне толково.\r"
        "У Вас порядок и дома, и в финансах.\r"
        "Вам подойдёт работа помощника или администратора.",
        "36–45%:\r"
        "Вы хороший организатор.\r"
        "Люди полагаются на Вашу аккуратность и точность.\r"
        "Вы могли бы возглавить бригаду, магазин или отдел.",
        "46–55%:\r"
        "Вы уверенно управляете людьми и деньгами.\r"
        "Ваши решения взвешенны и своевременны.\r"
        "Вы добьётесь успеха в бизнесе, управлении и финансах.",
        "56–65%:\r"
        "Сейчас Вы легко ведёте за собой.\r"
        "Вы видите дело целиком и в каждой мелочи.\r"
        "Вы могли бы управлять крупной компанией или основать свою.",
        "66–70%:\r"
        "Ваша управленческая память превосходна.\r"
        "Вы способны создать дело на пустом месте.\r"
        "Вам по плечу руководство банком или корпорацией.",
        "71–90%:\r"
        "Вы хотите всё держать под контролем.\r"
        "Доверяйте коллегам и делитесь работой.\r"
        "Не позволяйте делам поглотить всю Вашу жизнь.",
        "91–95%:\r"
        "Ваша жажда власти растёт.\r"
        "Жёсткой манерой руководить Вы наживёте себе врагов.\r"
        "Остерегайтесь рискованных сделок и поспешных вложений.",
        "96–100%:\r"
        "Вы готовы командовать всем миром!\r"
        "Помните: рушатся и великие империи.\r"
        "Отдохните, пока силы не иссякли.",
    }},
    // 6: мировоззренческий, мировоззрение и законы природы
    {{
        "0–5%:\r"
        "Вопросы о смысле жизни Вас не волнуют.\r"
        "Вам трудно увидеть общие законы за отдельными вещами.\r"
        "Философия и богословие сейчас Вам чужды.",
        "6–10%:\r"
        "Ваш взгляд на мир узок и отрывочен.\r"
        "Вы принимаете готовые ответы без раздумий.\r"
        "Избегайте работы, требующей глубоких размышлений.",
        "11–30%:\r"
        "Ваше мировоззрение ещё складывается.\r"
        "Вам трудно охватить картину целиком.\r"
        "Философия или естествознание дались бы Вам нелегко.",
        "31–35%:\r"
        "Ваш взгляд на жизнь спокоен и устойчив.\r"
        "Вы понимаете простые законы природы и общества.\r"
        "Вам подойдёт работа с растениями, животными или землёй.",
        "36–45%:\r"
        "Вы задумываетесь о смысле происходящего.\r"
        "Вы видите порядок в природе и в жизни людей.\r"
        "Вам подойдут преподавание, экология или служение в храме.",
        "46–55%:\r"
        "Ваш кругозор широк и гармоничен.\r"
        "Вы легко постигаете законы природы и истории.\r"
        "Философия, история и естествознание — Ваша стезя.",
        "56–65%:\r"
        "Вы видите мир как единое целое.\r"
        "Люди приходят к Вам за советом и поддержкой.\r"
        "Вы могли бы стать философом, историком или наставником.",
        "66–70%:\r"
        "Ваше понимание мира превосходно.\r"
        "Вы чувствуете глубинные законы бытия.\r"
        "Сейчас Вам по плечу размышления мыслителя, проповедника или астронома.",
        "71–90%:\r"
        "Вечные вопросы слишком занимают Вас.\r"
        "Не забывайте о повседневных земных заботах.\r"
        "Не навязывайте другим своих взглядов.",
        "91–95%:\r"
        "Вы уверены, что знаете истину.\r"
        "До фанатизма недалеко: не гоните от себя сомнения.\r"
        "Прислушайтесь к тем, кто думает иначе.",
        "96–100%:\r"
        "Надеюсь, Вы не собираетесь объявить себя пророком!",
    }},
}};

}  // namespace zentrova::saver
